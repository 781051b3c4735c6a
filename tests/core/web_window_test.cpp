#include "app/tfrm_main.h"
#include "core/files/messenger.h"
#include "core/session/object_tag.h"
#include "core/ui/tfrm_web.h"
#include "core/session/user_info.h"
#include "core/settings/web_settings.h"
#include "app/web_window.h"
#include "tests/core/web_standin_process.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/web_view.h"

#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// The browser's settings must be in place before the test program's application object.
static const bool webEnginePrepared = [] {
    prepareWebEngine();
    return true;
}();


namespace {

// Dark text on a mostly light page: neither an unpainted black nor an empty white view.
bool showsTextOnLight(const QImage& image) {
    qsizetype dark = 0;
    qsizetype light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            dark += gray < 64;
            light += gray > 192;
        }
    return dark > 0 && light > image.width() * image.height() / 2;
}

class WebWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server = startWebStandIn(dir, "store01:p&ss%41w=rd\n");
        ASSERT_TRUE(server);
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
        savedHost = g_WebHost;
        g_WebHost = QStringLiteral("127.0.0.1:%1").arg(server->port());
        changeUser({.id = "store01", .password = "p&ss%41w=rd"});
    }
    void TearDown() override {
        delete frm_WEB.data();
        g_WebHost = savedHost;
    }
    QString pageText() const {
        QString text;
        bool done = false;
        webViewOf(frm_WEB->WebBrowser1)->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << "the page gave no text";
        return text;
    }
    // The notice list greets the user once the login went through.
    bool showsNoticesLoggedIn() const {
        return QTest::qWaitFor(
            [&] { return frm_WEB && pageText().contains(QStringLiteral("store01 님, 환영합니다.")); }, 60000);
    }

    QTemporaryDir dir;
    std::unique_ptr<ListeningProcess> server;
    QString savedHost;
    BoxResponder boxes;
};

TEST_F(WebWindowTest, TheNoticeButtonShowsTheNoticesLoggedIn) {
    btnMainNoticeClick();
    ASSERT_TRUE(frm_WEB);
    EXPECT_TRUE(frm_WEB->isVisible());
    EXPECT_EQ(frm_WEB->windowTitle(), QStringLiteral("WEB"));
    EXPECT_EQ(tagOf(frm_WEB), 2000);
    EXPECT_EQ(frm_WEB->WebBrowser1->objectName(), QStringLiteral("WebBrowser1"));
    ASSERT_TRUE(webViewOf(frm_WEB->WebBrowser1));
    ASSERT_TRUE(showsNoticesLoggedIn()) << pageText().toStdString();
    EXPECT_EQ(webViewOf(frm_WEB->WebBrowser1)->url().path(), QStringLiteral("/notice.asp"));
    // The page is painted a moment after it has loaded: its text darkens the window.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return showsTextOnLight(frm_WEB->WebBrowser1->grab().toImage()); }, 10000));

    // A second click keeps the one window and logs in again.
    Tfrm_WEB* first = frm_WEB;
    btnMainNoticeClick();
    EXPECT_EQ(frm_WEB.data(), first);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Inside the main window the web window is an MDI child captioned "WEB", in front of the
// other children. The main window's screen window is made for the browser from its first
// showing: the browser's arrival neither makes it again nor hides it for a moment.
TEST_F(WebWindowTest, InsideTheMainWindowItIsAnMdiChildAndTheMainWindowStaysAsItIs) {
    Tfrm_Main main;
    main.StartedOnce = true; // no start-up, no login
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const WId screenWindow = main.winId();
    const QWindow* handle = main.windowHandle();
    const QSurface::SurfaceType surface = handle->surfaceType();
    int hidden = 0;
    QObject::connect(main.windowHandle(), &QWindow::visibleChanged, [&hidden](bool visible) { hidden += !visible; });
    ASSERT_GT(main.cxBtnSearch->maximumWidth(), 0);
    main.btnMainNotice->click();
    ASSERT_TRUE(frm_WEB);
    const QList<QMdiSubWindow*> children = main.mdiArea->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.first()->widget(), frm_WEB.data());
    EXPECT_EQ(children.first()->windowTitle(), QStringLiteral("WEB"));
    EXPECT_EQ(frm_WEB->windowTitle(), QStringLiteral("WEB"));
    EXPECT_EQ(main.mdiArea->activeSubWindow(), children.first());
    EXPECT_TRUE(children.first()->isMaximized());
    EXPECT_TRUE(frm_WEB->isVisible());
    EXPECT_EQ(main.cxBtnSearch->maximumWidth(), 0) << "the board's buttons give the web window room";
    ASSERT_TRUE(showsNoticesLoggedIn());
    // The page drawn, the main window is the same screen window, shown throughout.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return showsTextOnLight(frm_WEB->WebBrowser1->grab().toImage()); }, 10000));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(main.windowHandle(), handle);
    EXPECT_EQ(main.winId(), screenWindow);
    EXPECT_EQ(main.windowHandle()->surfaceType(), surface);

    main.btnMainNotice->click();
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);

    // Closing it clears the reference; the next click creates it again.
    children.first()->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !frm_WEB; }, 5000));
    main.btnMainNotice->click();
    EXPECT_TRUE(frm_WEB);
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
}

// The keys a page's forms and lists need reach the page of the web window the main window
// opens: nothing of the frame around the browser takes them first.
TEST_F(WebWindowTest, NavigationKeysReachThePageOfTheMainWindowsWebWindow) {
    Tfrm_Main main;
    main.StartedOnce = true; // no start-up, no login
    main.show();
    main.btnMainNotice->click();
    ASSERT_TRUE(frm_WEB);
    QWebEngineView* browser = webViewOf(frm_WEB->WebBrowser1);
    ASSERT_TRUE(browser);
    bool loaded = false;
    QObject::connect(browser, &QWebEngineView::loadFinished, [&loaded](bool ok) { loaded = ok; });
    browser->setHtml(QStringLiteral(
        "<html><body><input id='a' autofocus><input id='b'><script>window.keys = [];"
        "document.addEventListener('keydown', e => { window.keys.push(e.key); });</script></body></html>"));
    ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, 20000));
    browser->setFocus();
    const auto pageKeys = [browser] {
        QString keys;
        bool done = false;
        browser->page()->runJavaScript(QStringLiteral("window.keys.join(',')"), [&](const QVariant& v) {
            keys = v.toString();
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000)) << "the page ran no script";
        return keys;
    };
    const struct {
        Qt::Key key;
        const char* page;
    } cases[] = {
        {Qt::Key_Escape, "Escape"}, {Qt::Key_Return, "Enter"},    {Qt::Key_Left, "ArrowLeft"},
        {Qt::Key_Up, "ArrowUp"},    {Qt::Key_Right, "ArrowRight"}, {Qt::Key_Down, "ArrowDown"},
        {Qt::Key_Delete, "Delete"}, {Qt::Key_F10, "F10"},         {Qt::Key_Tab, "Tab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        QWidget* target = browser->focusProxy() ? browser->focusProxy() : browser;
        const QString before = pageKeys();
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pageKeys() != before; }, 5000));
        EXPECT_TRUE(pageKeys().endsWith(QLatin1String(c.page))) << pageKeys().toStdString();
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The start-up's web login creates the window without showing it.
TEST_F(WebWindowTest, TheWebLoginAloneLeavesTheWindowHidden) {
    proc_WebLogin();
    ASSERT_TRUE(frm_WEB);
    EXPECT_FALSE(frm_WEB->isVisible());
    ASSERT_TRUE(showsNoticesLoggedIn());
}

} // namespace

