// The main window under a window manager (openbox on an X display of the test's own, at a desk's
// 1366x768): its frame, and the notice page, which stands inside the main window's area and
// gives way to a caller's order tab when the telephone rings. What is on top where is asked of
// X itself, through its stacking of the screen windows.
#include "demo/cid_server/cid_server.h"
#include "demo/server/demo_org.h"
#include "devices/cid_link.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "core/ui/tfrm_web.h"
#include "tests/core/desk_stand_ins.h"
#include "tests/support/desk_map_area.h"
#include "tests/support/order_typing.h"
#include "tests/support/program_start_test.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

const QString kCounsellor = QStringLiteral("counsel10");
const QString kExtension = QStringLiteral("7000");

// The widget X shows at the widget's centre belongs to it (it is there and not covered).
bool showsAtItsCentre(const QWidget* widget) {
    const QWidget* at = QApplication::widgetAt(widget->mapToGlobal(widget->rect().center()));
    return at && (at == widget || widget->isAncestorOf(at));
}

QMdiSubWindow* subWindowOf(const QWidget* widget) {
    return qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

class DeskUnderWindowManager : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString failed = standIns.start(kCounsellor, demo_org::kDemoPassword);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        DeskStandIns::answerCallsOn(kExtension);
    }
    // The counsellor's start-up, up to the notice page shown in front of the board. The main
    // window is the same screen window throughout, never hidden: the notice page's arrival did
    // not make it again.
    void startWithTheNoticeOpen() {
        QSignalSpy registered(&standIns.cid, &cidserver::CidServer::deskRegistered);
        startAs(kCounsellor, demo_org::kDemoPassword, false);
        ASSERT_TRUE(frm_Main && frm_JON03);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm_Main));
        const WId screenWindow = frm_Main->winId();
        int hidden = 0;
        QObject::connect(frm_Main->windowHandle(), &QWindow::visibleChanged, frm_Main,
                         [&hidden](bool visible) { hidden += !visible; });
        waitForWebSteps();
        ASSERT_TRUE(QTest::qWaitFor([] { return frm_WEB && frm_WEB->isVisible(); }, 20000)) << "no notice page";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registered.isEmpty(); }, 10000)) << "the desk did not register";
        // The window manager has framed and placed the main window.
        ASSERT_TRUE(QTest::qWaitFor([] { return frm_Main->frameGeometry() != frm_Main->geometry(); }, 5000));
        EXPECT_EQ(frm_Main->winId(), screenWindow) << "the main window was made again";
        EXPECT_EQ(hidden, 0) << "the main window vanished";
        EXPECT_TRUE(frm_Main->isVisible());
        // The test's X display has no graphics card, so OpenGL there is drawn by the processor:
        // a main window drawn through it would pay for that on every repaint of the desk.
        EXPECT_EQ(frm_Main->windowHandle()->surfaceType(), QSurface::RasterSurface)
            << "the main window draws through OpenGL on a display without a graphics card";
    }

    // A call rung on the desk's extension, and the order tab it opened on the board.
    TfrmJON01* ringForATab() {
        if (!standIns.cid.ring(kExtension, QStringLiteral("01012345678"), QStringLiteral("0215550001"))) {
            ADD_FAILURE() << "the ring was not sent";
            return nullptr;
        }
        if (!QTest::qWaitFor([] { return frm_JON03->cxTabControl1->count() > 0; }, 10000)) {
            ADD_FAILURE() << "the ring opened no tab: " << boxes.shownText().toStdString();
            return nullptr;
        }
        return frm_JON03->orderTabs().current();
    }

    DeskStandIns standIns;
};

TEST_F(DeskUnderWindowManager, TheMainWindowShowsWithItsFrameAndTitle) {
    startWithTheNoticeOpen();
    if (HasFatalFailure())
        return;
    const QRect frame = frm_Main->frameGeometry();
    const QRect client = frm_Main->geometry();
    EXPECT_LT(frame.top(), client.top()) << "no title bar above the main window";
    EXPECT_TRUE(frame.contains(client));
    // The screen's work area holds the framed window, title bar included.
    const QRect work = frm_Main->screen()->availableGeometry();
    EXPECT_TRUE(work.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
}

// The size the X server holds for the window. A size the program asks for is taken by the
// widget at once, and a move or new frame extents from the window manager come before the
// size of its restore now and then; the X server's own size changes only when the window
// manager has carried out a restore, a maximise or a resize asked of it.
QSize sizeOnX(const QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* connection = x11->connection();
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window->winId()), nullptr), &std::free);
    return reply ? QSize(reply->width, reply->height) : QSize();
}

std::string frameText(const QWidget* window) {
    const QRect f = window->frameGeometry(), g = window->geometry();
    return QStringLiteral("frame %1,%2 %3x%4, inside %5,%6 %7x%8, maximised %9")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
        .arg(window->isMaximized())
        .toStdString() + ", on X " + std::to_string(sizeOnX(window).width()) + "x" + std::to_string(sizeOnX(window).height());
}

// Restored from maximised, the framed window still covers the screen's width and the work
// area's height from its top left corner: its bottom edge and frame stay on the screen.
TEST_F(DeskUnderWindowManager, RestoredTheFramedMainWindowCoversTheWorkArea) {
    startWithTheNoticeOpen();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(frm_Main->isMaximized());
    const QRect work = frm_Main->screen()->availableGeometry();
    const QRect wanted(work.topLeft(), QSize(frm_Main->screen()->geometry().width(), work.height()));
    // Done once the X server holds the size the window manager gave and the widget has been
    // told it (the program's own state flag changes at once).
    const QRect maximised = frm_Main->geometry();
    ASSERT_EQ(sizeOnX(frm_Main), maximised.size());
    const auto restore = [&] {
        frm_Main->showNormal();
        return QTest::qWaitFor([&] {
            const QSize onX = sizeOnX(frm_Main);
            return onX != maximised.size() && frm_Main->size() == onX;
        }, 15000);
    };
    const auto maximise = [&] {
        frm_Main->showMaximized();
        return QTest::qWaitFor([&] {
            return sizeOnX(frm_Main) == maximised.size() && frm_Main->geometry() == maximised;
        }, 15000);
    };
    ASSERT_TRUE(restore()) << "the window manager did not restore the window, or restored it at its maximised size (then the program must still fit its frame): " << frameText(frm_Main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm_Main->frameGeometry() == wanted; }, 15000))
        << frameText(frm_Main) << "; wanted " << wanted.width() << "x" << wanted.height();
    EXPECT_FALSE(frm_Main->isMaximized());
    // Maximised again, it takes the work area as before.
    ASSERT_TRUE(maximise()) << frameText(frm_Main);
    EXPECT_TRUE(frm_Main->isMaximized());

    // A size the user gave the restored window is the window manager's to restore, and stays.
    ASSERT_TRUE(restore()) << frameText(frm_Main);
    frm_Main->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizeOnX(frm_Main) == QSize(900, 600); }, 15000)) << frameText(frm_Main);
    ASSERT_TRUE(maximise()) << frameText(frm_Main);
    ASSERT_TRUE(restore()) << frameText(frm_Main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm_Main->size() == QSize(900, 600); }, 15000)) << frameText(frm_Main);
}

TEST_F(DeskUnderWindowManager, ARingWithTheNoticeOpenBringsTheCallersTabInFront) {
    startWithTheNoticeOpen();
    if (HasFatalFailure())
        return;
    // The notice page is a child of the main window, inside its area, in front of the board.
    EXPECT_EQ(frm_WEB->window(), frm_Main.data()) << "the notice window is a window of its own";
    const QWidget* area = frm_Main->mdiArea->viewport();
    const QRect areaOnScreen(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect webOnScreen(frm_WEB->mapToGlobal(QPoint(0, 0)), frm_WEB->size());
    EXPECT_TRUE(areaOnScreen.contains(webOnScreen));
    EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), subWindowOf(frm_WEB));
    EXPECT_TRUE(showsAtItsCentre(frm_Main->btnMainNotice)) << "the toolbar is covered";
    EXPECT_TRUE(showsAtItsCentre(frm_WEB));

    Tfrm_JON03* board = frm_JON03;
    TfrmJON01* order = ringForATab();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->windowTitle(), QStringLiteral("C0-01012345678"));
    EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), subWindowOf(board));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsAtItsCentre(order->pnlCustomer->cxtCuTel2); }, 5000))
        << "the caller's order is hidden";
    EXPECT_TRUE(showsAtItsCentre(frm_Main->btnMainNotice)) << "the toolbar is covered";
    EXPECT_TRUE(frm_WEB) << "the notice page stays open behind the board";
}

// A ring that comes before the notice page does (the start's web steps wait for the desk to be
// left alone a moment) keeps the caller's order in front: the page comes behind it.
TEST_F(DeskUnderWindowManager, ARingBeforeTheNoticePageKeepsTheCallersTabInFront) {
    QSignalSpy registered(&standIns.cid, &cidserver::CidServer::deskRegistered);
    startAs(kCounsellor, demo_org::kDemoPassword, false);
    ASSERT_TRUE(frm_Main && frm_JON03);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm_Main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registered.isEmpty(); }, 10000)) << "the desk did not register";
    ASSERT_TRUE(frm_WEB.isNull()) << "the notice page came before the ring";
    Tfrm_JON03* board = frm_JON03;
    TfrmJON01* order = ringForATab();
    ASSERT_TRUE(order);

    waitForWebSteps();
    ASSERT_TRUE(frm_WEB) << "no notice window";
    EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), subWindowOf(board));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsAtItsCentre(order->pnlCustomer->cxtCuTel2); }, 5000))
        << "the caller's order is hidden";
    EXPECT_TRUE(showsAtItsCentre(frm_Main->btnMainNotice)) << "the toolbar is covered";
}

// Ctrl+Tab brings the notice page in front of the board, and Ctrl+Tab again the board with
// the caller's order as it was: shown where the page stood, with what was typed in it, and
// taking the keys typed next. The keys go through the X server, as the desk's keyboard gives them.
TEST_F(DeskUnderWindowManager, CtrlTabToTheNoticeAndBackComesBackToTheOrder) {
    writeDeskMapArea();
    startWithTheNoticeOpen();
    if (HasFatalFailure())
        return;
    // The page has come and is drawn.
    QTest::qWait(3000);
    Tfrm_JON03* board = frm_JON03;
    TfrmJON01* order = ringForATab();
    ASSERT_TRUE(order);
    // The second number, clicked and typed into as the desk does.
    QLineEdit* number = order->pnlCustomer->cxtCuTel2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsAtItsCentre(number); }, 5000)) << "the caller's order is hidden";
    const auto xdotool = [](const QStringList& arguments) { QProcess::execute(QStringLiteral("xdotool"), arguments); };
    const QPoint at = number->mapToGlobal(number->rect().center());
    const auto clickAndType = [&](const QString& text) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
        (void)QTest::qWaitFor([&] { return number->hasFocus(); }, 3000);
        xdotool({QStringLiteral("type"), text});
    };
    const auto focusText = [] {
        const QWidget* focus = QApplication::focusWidget();
        return std::string(focus ? focus->objectName().toStdString() : "nothing");
    };
    clickAndType(QStringLiteral("12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return number->text().endsWith(QStringLiteral("12")); }, 5000))
        << "the keys do not reach the order: '" << number->text().toStdString() << "', the focus in "
        << focusText();
    // The destination typed: the dong, Enter, the place, Enter; the keys are in its detail then.
    const auto enter = [&] { xdotool({QStringLiteral("key"), QStringLiteral("Return")}); QTest::qWait(200); };
    typeInOrder(order, order->pnlDelivery->cxedDong, QStringLiteral("역삼동"));
    enter();
    typeInOrder(order, order->pnlDelivery->cxedDeatil, QStringLiteral("대림타워"));
    enter();
    EXPECT_EQ(order->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
    EXPECT_TRUE(QTest::qWaitFor([] { return frm_Main->mdiArea->activeSubWindow() == subWindowOf(frm_WEB); }, 5000))
        << "Ctrl+Tab did not bring the notice page in front";
    QTest::qWait(300);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm_Main->mdiArea->activeSubWindow() == subWindowOf(board); }, 5000))
        << "Ctrl+Tab again did not bring the board back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsAtItsCentre(number); }, 5000))
        << "the caller's order is hidden";
    clickAndType(QStringLiteral("3"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return number->text().endsWith(QStringLiteral("123")); }, 5000))
        << "the keys typed after coming back reach nothing: '" << number->text().toStdString()
        << "', the focus in " << focusText();
}

// The main window's children close by Ctrl+F4 with the keys in them, as by their title bar's
// close: a list window and the notice page. Escape stays the page's own (its forms need it).
TEST_F(DeskUnderWindowManager, TheNoticePageClosesByCtrlF4AsTheOtherChildrenDo) {
    const auto openNotice = [] {
        x_keys::click(frm_Main->btnMainNotice);
        (void)QTest::qWaitFor([] { return frm_WEB && frm_WEB->isVisible() && showsAtItsCentre(frm_WEB); }, 20000);
        return static_cast<QWidget*>(frm_WEB.data());
    };
    startWithTheNoticeOpen();
    if (HasFatalFailure())
        return;
    const struct {
        const char* name;
        const char* key;
        std::function<QWidget*()> open; // the MDI child shown in front, with the keys in it
    } ways[] = {
        {"a list window", "ctrl+F4",
         [] {
             x_keys::click(frm_Main->btnMainWorker);
             (void)QTest::qWaitFor([] { return frm_Main->mdiArea->activeSubWindow() &&
                                         frm_Main->mdiArea->activeSubWindow()->widget() != frm_WEB; }, 5000);
             QMdiSubWindow* sub = frm_Main->mdiArea->activeSubWindow();
             return sub ? sub->widget() : nullptr;
         }},
        {"the notice page", "ctrl+F4", openNotice},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> child = w.open();
        ASSERT_TRUE(child) << "not open";
        ASSERT_TRUE(QTest::qWaitFor([&] { return child->isVisible() && showsAtItsCentre(child); }, 10000));
        x_keys::click(child);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return frm_Main->isActiveWindow() && child->isAncestorOf(QApplication::focusWidget());
        }, 5000)) << "the keys are not in it";
        x_keys::press(w.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !child || !child->isVisible(); }, 5000)) << "it stayed";
    }
}

} // namespace
