// The order tabs on a site of their own, with no board: what they do to the controls they are
// lent, which slot windows they build, and the board routines they start.
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/settings/ini_copies.h"
#include "orders/board/order_tabs.h"
#include "orders/board/store_panels.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/empty_reply_link.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The controls a board lends its tabs, and a count of the routines the tabs start.
class StandInSite : public OrderTabsSite {
public:
    StandInSite() {
        frame.resize(1280, 800);
        tabPanelWidget = new QWidget(&frame);
        orderPanelWidget = new QWidget(&frame);
        tabs = new QTabBar(tabPanelWidget);
        stack = new QStackedWidget(tabPanelWidget);
        accept = new QPushButton(QStringLiteral("접수"), &frame);
        search = new QPushButton(QStringLiteral("검색"), &frame);
        orderPanelWidget->setGeometry(0, 40, 300, 500);
        for (QWidget* panel : {tabPanelWidget, orderPanelWidget})
            panel->hide();
    }

    QWidget& board() override { return frame; }
    QTabBar& tabBar() override { return *tabs; }
    QStackedWidget& windowStack() override { return *stack; }
    QWidget& tabPanel() override { return *tabPanelWidget; }
    QWidget& orderPanel() override { return *orderPanelWidget; }
    QAbstractButton& acceptButton() override { return *accept; }
    QWidget& searchButton() override { return *search; }
    void resumeTimedRefresh() override { ++refreshResumes; }
    void listOkDongDetail() override { ++dongListings; }
    void loadStoreGoods() override { ++goodsLoads; }

    QWidget frame;
    QWidget* tabPanelWidget;
    QWidget* orderPanelWidget;
    QTabBar* tabs;
    QStackedWidget* stack;
    QPushButton* accept;
    QPushButton* search;
    int refreshResumes = 0;
    int dongListings = 0;
    int goodsLoads = 0;
};

class OrderTabsOnASite : public ::testing::Test {
protected:
    void SetUp() override {
        actAs(UserKind::Counsellor);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
        g_MenuRights[7] = QLatin1Char('1'); // position 8: open an order window
        g_DefaultServiceKind = QStringLiteral("2");
        // As the board wires its tab bar.
        QObject::connect(site.tabs, &QTabBar::currentChanged, site.tabs, [this] { tabs.cxTabControl1Change(); });
    }
    int builtWindows() const { return site.frame.findChildren<TfrmJON01*>().size(); }
    int builtPopups() const { return site.frame.findChildren<TfrmJON011*>().size(); }
    QStringList tabTexts() const {
        QStringList texts;
        for (int i = 0; i < site.tabs->count(); ++i)
            texts.append(site.tabs->tabText(i));
        return texts;
    }

    BoxResponder boxes;
    EmptyReplyLink link; // a call's tab looks its caller up
    StandInSite site;
    OrderTabs tabs{site};
};

// The start-up only makes slots available; each slot's window and popup come with its first
// use, once, and a slot never made available is never built.
TEST_F(OrderTabsOnASite, ASlotsWindowAndPopupAreBuiltAtItsFirstUseOnly) {
    EXPECT_EQ(tabs.createOrderSlots(0, 5), 6);
    EXPECT_EQ(tabs.createOrderSlots(4, 9), 4) << "4 and 5 were available already";
    EXPECT_EQ(builtWindows(), 0);
    EXPECT_EQ(builtPopups(), 0);
    EXPECT_EQ(tabs.freeSlot(), 0) << "an unbuilt available slot is free";

    const struct {
        const char* state;
        int builtAfter;
        int slot;
    } opens[] = {{"", 1, 0}, {"0212345678", 2, 1}, {"추가접수", 3, 2}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.state);
        tabs.Proc_JoinFromView(1, QString::fromUtf8(o.state), QString());
        EXPECT_EQ(builtWindows(), o.builtAfter);
        EXPECT_EQ(builtPopups(), o.builtAfter);
        EXPECT_EQ(tabs.g_CurOrderWin, o.slot);
        TfrmJON01* window = tabs.current();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->customerPopup, tabs.CustPopup.built(o.slot));
        EXPECT_EQ(tabs.CustPopup.built(o.slot)->orderWindow, window) << "the popup holds its own window";
        EXPECT_EQ(tagOf(window), o.slot);
    }
    EXPECT_TRUE(tabs.OrderWin[12].isNull()) << "slot 12 was never made available";
    EXPECT_EQ(builtWindows(), 3);
    EXPECT_FALSE(tabs.OrderWin[9].isNull()) << "looking an available slot up builds it";
    EXPECT_EQ(builtWindows(), 4);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// The tabs take the lent controls over while a tab is open and give them back as they were;
// the board's routines run when a tab opens and when the last closes.
TEST_F(OrderTabsOnASite, TheLentControlsComeBackAsTheyWereWithTheLastTab) {
    tabs.createOrderSlots(0, 14);
    for (const bool acceptUsable : {true, false}) {
        SCOPED_TRACE(acceptUsable);
        site.accept->setEnabled(acceptUsable);
        const int loadsBefore = site.goodsLoads;
        const int resumesBefore = site.refreshResumes;
        tabs.Proc_JoinFromView(1, QString(), QString());
        tabs.Proc_JoinFromView(2, QStringLiteral("0212345678"), QString());
        EXPECT_EQ(tabTexts(), (QStringList{QStringLiteral("신규-0"), QStringLiteral("C1-0212345678")}));
        EXPECT_EQ(site.goodsLoads, loadsBefore + 2);
        EXPECT_TRUE(site.accept->isHidden());
        EXPECT_TRUE(site.search->isHidden());
        EXPECT_FALSE(site.tabPanelWidget->isHidden());
        EXPECT_FALSE(site.orderPanelWidget->isHidden());
        EXPECT_EQ(site.orderPanelWidget->geometry().right() + 1, site.frame.width() - 9);
        EXPECT_EQ(site.stack->currentWidget(), tabs.current());

        site.tabs->setCurrentIndex(0);
        EXPECT_EQ(tabs.g_CurOrderWin, 0) << "selecting a tab makes its slot the active one";
        EXPECT_EQ(tabs.selectedTabCaption(), QStringLiteral("신규-0"));

        for (int slot : {0, 1}) {
            TfrmJON01* window = tabs.OrderWin[size_t(slot)];
            tabs.deleteOrderTab(window->windowTitle());
            window->setWindowTitle(QString());
        }
        ASSERT_EQ(tabs.orderTabCount(), 0);
        tabs.orderTabsGone();
        EXPECT_FALSE(site.accept->isHidden());
        EXPECT_EQ(site.accept->isEnabled(), acceptUsable);
        EXPECT_FALSE(site.search->isHidden());
        EXPECT_TRUE(site.tabPanelWidget->isHidden());
        EXPECT_TRUE(site.orderPanelWidget->isHidden());
        EXPECT_EQ(site.refreshResumes, resumesBefore + 1);
    }
    EXPECT_EQ(builtWindows(), 2) << "the freed slots were taken again";
}

// The store panels keep the dong chosen for each order window: a tab coming back gets its own
// dong again and the detail list is listed anew; a tab without one lists nothing.
TEST_F(OrderTabsOnASite, EachTabKeepsTheDongChosenForItInTheStorePanels) {
    StorePanels panels(tabs);
    tabs.createOrderSlots(0, 14);
    tabs.Proc_JoinFromView(1, QString(), QString());
    tabs.Proc_JoinFromView(1, QString(), QString());
    ASSERT_EQ(tabs.g_CurOrderWin, 1);
    EXPECT_TRUE(panels.chosenOkDong().isEmpty());
    panels.chooseOkDong(QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(tabs.OkDongSel[1], QStringLiteral("강남구 역삼동"));

    const struct {
        int tab;
        const char* dong;
        int listings; // detail listings the change of tab started
    } visits[] = {{0, "", 0}, {1, "강남구 역삼동", 1}, {0, "", 0}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.tab);
        const int before = site.dongListings;
        site.tabs->setCurrentIndex(v.tab);
        EXPECT_EQ(tabs.g_CurOrderWin, v.tab);
        EXPECT_EQ(panels.chosenOkDong(), QString::fromUtf8(v.dong));
        EXPECT_EQ(site.dongListings - before, v.listings);
    }
    EXPECT_TRUE(tabs.OkDongSel[0].isEmpty()) << "the other tab's choice stays its own";
}

} // namespace
