// The map's control pages opened from the board's side, through a recorder in place of the
// browser: which window posts what, at the size of the settings, and when nothing happens.
#include "core/session/user_info.h"
#include "core/settings/startup_settings.h"
#include "core/settings/web_settings.h"
#include "core/ui/web_post.h"
#include "core/ui/window_registry.h"
#include "orders/board/control_pages.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_popup.h"
#include "orders/board/tfrm_jon31.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Swaps the web form poster for a lambda that records each call as a Post, so the tests read what
// a browser would have been sent. The input comes from globals: the host, the acting user's codes,
// the window sizes and the selected order. SetUp fills all but the order, which selectOrder()
// sets. A page's window outlives the click that opened it, so the tests compare window pointers to
// see that a second click reuses it. The recorded pointer is a QPointer and turns null if its
// window is deleted.
struct Post {
    QPointer<QWidget> window;
    QUrl target;
    QByteArray body;
    QByteArray contentType;
};

class ControlPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setWebFormPoster([this](QWidget* window, const QUrl& target, const QByteArray& body, const QByteArray& type) {
            posts.append({window, target, body, type});
        });
        g_WebHost = QStringLiteral("web.test:8080");
        changeUser({.level = "30", .distributor = "10001", .branch = "20001", .callCenter = "40001"});
        // The two pages get different sizes, so a page that read the other one's settings would
        // fail the comparison.
        g_StartupSettings.jon31Width = 820;
        g_StartupSettings.jon31Height = 610;
        g_StartupSettings.wor16Width = 900;
        g_StartupSettings.wor16Height = 700;
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        setWebFormPoster(nullptr);
        for (const QString& name : {QStringLiteral("Tfrm_JON31"), QStringLiteral("Tfrm_WOR16")})
            delete featureWindow(name);
        g_WebHost = savedHost;
    }
    static void selectOrder(const QString& orderNo, const QString& destX) {
        // Clears the whole selection first, so nothing from an earlier order is left. Only the
        // number and one coordinate are parameters; a test that needs another field blank changes
        // it afterwards.
        g_OrderInfo = TORDERINFO{};
        g_OrderInfo.OrderNo = orderNo;
        g_OrderInfo.StartX = QStringLiteral("127.0276");
        g_OrderInfo.StartY = QStringLiteral("37.4979");
        g_OrderInfo.DestX = destX;
        g_OrderInfo.DestY = QStringLiteral("37.5045");
    }

    QList<Post> posts;
    BoxResponder boxes;
    // Initialised when the fixture is constructed, which is before SetUp overwrites the host.
    QString savedHost = g_WebHost;
};

TEST_F(ControlPagesTest, StartArrivalPostsTheSelectedOrderIntoOneWindow) {
    auto board = std::make_unique<Tfrm_JON03>();
    selectOrder(QStringLiteral("2024031000012"), QStringLiteral("127.0395"));
    board->popup().pm_StartEndViewClick();
    ASSERT_EQ(posts.size(), 1);
    ASSERT_TRUE(frm_JON31);
    EXPECT_EQ(posts[0].window, frm_JON31.data());
    EXPECT_EQ(posts[0].target, QUrl(QStringLiteral("http://web.test:8080/programs/map/orderView.asp")));
    // Compares the whole body, so the order of the fields is fixed too: the user's codes, the
    // order number, then the size from the settings.
    EXPECT_EQ(posts[0].body, QByteArray("sHdCode=10001&sBrCode=20001&sCallBrCode=40001&sUsrLevelCd=30"
                                        "&iOrdNo=2024031000012&iWidth=820&iHeight=610"));
    EXPECT_EQ(posts[0].contentType, QByteArray("application/x-www-form-urlencoded"));
    EXPECT_TRUE(frm_JON31->isVisible());
    EXPECT_EQ(frm_JON31->size(), QSize(820, 610));
    EXPECT_EQ(frm_JON31->windowTitle(), QStringLiteral("출발도착관제"));
    // Being the parent, the board deletes this window with itself when the test body ends.
    EXPECT_EQ(frm_JON31->parentWidget(), board.get());

    // A second one reuses the window with the order selected now.
    QWidget* first = frm_JON31;
    selectOrder(QStringLiteral("2024031000013"), QStringLiteral("127.0400"));
    board->popup().pm_StartEndViewClick();
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[1].window, first);
    EXPECT_EQ(frm_JON31.data(), first);
    // The ampersands on both sides make the number match as a whole, so a longer number starting
    // with the same digits would not pass.
    EXPECT_TRUE(posts[1].body.contains("&iOrdNo=2024031000013&"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Three selections that must be ignored: no destination X, no order number, and a start Y of
// blanks only, which counts as missing. Each leaves no post, no window and no message.
TEST_F(ControlPagesTest, StartArrivalWithoutCoordinatesOrNumberDoesNothing) {
    auto board = std::make_unique<Tfrm_JON03>();
    selectOrder(QStringLiteral("2024031000012"), QString());
    board->popup().pm_StartEndViewClick();
    selectOrder(QString(), QStringLiteral("127.0395"));
    board->popup().pm_StartEndViewClick();
    selectOrder(QStringLiteral("2024031000012"), QStringLiteral("127.0395"));
    g_OrderInfo.StartY = QStringLiteral("  ");
    board->popup().pm_StartEndViewClick();
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_FALSE(frm_JON31);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ControlPagesTest, RiderMapPostsTheUsersCodesIntoOneWindow) {
    // Lives on the stack and becomes the map's parent, so the map cannot outlast this test body.
    QWidget owner;
    btnWorkWhereClick(&owner);
    ASSERT_EQ(posts.size(), 1);
    QWidget* map = featureWindow(QStringLiteral("Tfrm_WOR16"));
    ASSERT_TRUE(map);
    EXPECT_EQ(posts[0].window, map);
    EXPECT_EQ(posts[0].target, QUrl(QStringLiteral("http://web.test:8080/programs/map/driverView.asp")));
    EXPECT_EQ(posts[0].body,
              QByteArray("sHdCode=10001&sBrCode=20001&sCallBrCode=40001&sUsrLevelCd=30&iWidth=900&iHeight=700"));
    EXPECT_EQ(map->size(), QSize(900, 700));
    EXPECT_EQ(map->windowTitle(), QStringLiteral("기사관제"));
    EXPECT_EQ(map->parentWidget(), &owner);

    // Closing hides it; the next press shows the same window again.
    map->close();
    btnWorkWhereClick(&owner);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[1].window, map);
    EXPECT_TRUE(map->isVisible());
    // Deleting a child removes it from its parent, so the owner does not delete it a second time.
    delete map;
}

// A post that fails is told, with the window's own prefix.
TEST_F(ControlPagesTest, AFailedPostIsTold) {
    // Takes the recorder's place for this test only. The exception has to be caught in both click
    // handlers and become a message box; if it escaped, the test would fail at the click.
    setWebFormPoster([](QWidget*, const QUrl&, const QByteArray&, const QByteArray&) {
        throw std::runtime_error("no browser");
    });
    auto board = std::make_unique<Tfrm_JON03>();
    selectOrder(QStringLiteral("1"), QStringLiteral("127.0395"));
    board->popup().pm_StartEndViewClick();
    QWidget owner;
    btnWorkWhereClick(&owner);
    ASSERT_EQ(boxes.shown().size(), 2);
    // Both messages name the same handler, so the prefix before the bracket is what tells the two
    // windows apart.
    EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("frm_JON31[AdvToolBarButton11Click]Error: no browser"));
    EXPECT_EQ(boxes.shown()[1].message, QStringLiteral("frmMain[AdvToolBarButton11Click]Error: no browser"));
    EXPECT_EQ(boxes.shown()[1].kind, QStringLiteral("I"));
    delete featureWindow(QStringLiteral("Tfrm_WOR16"));
}

} // namespace
