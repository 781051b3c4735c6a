// The lookup windows of the order form under a window manager (openbox on an X display of the
// test's own, at a desk's 1366x768), rung by the caller-ID stand-in: 가맹점조회, which a
// counsellor's every ring shows, hides when told (닫기, the title bar's close, Escape) and comes
// back at the same place and size; the other lookup windows the order form opens close by
// Escape too. Clicks and keys go through the X server (xdotool), so the window manager moves
// the activation as it does for a user.
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/tfrm_jon33.h"
#include "tests/orders/counsel_desk_wm.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// 김민준 rings on the number of the store 강남 한식당.
const QString kCaller = QStringLiteral("01030100001");
const QString kStoreNumber = QStringLiteral("025020000");

using x_keys::focusByClick;

void clickOnScreen(const QWidget* widget) { x_keys::click(widget); }
void pressEscape() { x_keys::press("Escape"); }

bool hiddenSoon(const QWidget* window) {
    return QTest::qWaitFor([window] { return !window->isVisible(); }, 5000);
}

class LookupWindowsUnderWindowManager : public CounselDeskUnderWindowManager {
protected:
    // A ring, its tab, and the store lookup it shows, framed by the window manager.
    TfrmJON01* ring() {
        TfrmJON01* order = ringFrom(kCaller, kStoreNumber);
        if (order)
            (void)QTest::qWaitFor([] { return frmJON019 && frmJON019->isVisible() && frmJON019->windowHandle() &&
                                        frmJON019->windowHandle()->isExposed(); },
                            5000);
        return order;
    }
};

// 닫기, the title bar's close and Escape hide the window and keep it hidden; the next ring
// shows it where it stood, at its size.
TEST_F(LookupWindowsUnderWindowManager, TheStoreLookupHidesWhenClosedAndShowsAgainWhereItStood) {
    TfrmJON01* order = ring();
    ASSERT_TRUE(order) << "the ring opened no tab: " << boxes.shownText().toStdString();
    ASSERT_TRUE(frmJON019 && frmJON019->isVisible()) << "the ring showed no store lookup";
    // The window manager has framed the window it placed.
    ASSERT_TRUE(QTest::qWaitFor([] { return frmJON019->frameGeometry() != frmJON019->geometry(); }, 5000))
        << placeText(frmJON019);
    const QRect shown = frmJON019->geometry();
    EXPECT_EQ(frmJON019->size(), QSize(786, 445));

    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {{"닫기", [] { clickOnScreen(frmJON019->cxButton7); }},
                {"the title bar's close", [] { frmJON019->windowHandle()->close(); }},
                {"Escape in its name edit",
                 [] {
                     ASSERT_TRUE(focusByClick(frmJON019, frmJON019->advEdtPart01)) << placeText(frmJON019);
                     pressEscape();
                 }},
                {"Escape in its list",
                 [] {
                     ASSERT_TRUE(focusByClick(frmJON019, frmJON019->cxGridStore)) << placeText(frmJON019);
                     pressEscape();
                 }}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ASSERT_TRUE(frmJON019->isVisible());
        w.close();
        EXPECT_TRUE(hiddenSoon(frmJON019)) << placeText(frmJON019);
        order->btnCmdExitClick();
        order = ring();
        ASSERT_TRUE(order) << boxes.shownText().toStdString();
        ASSERT_TRUE(frmJON019->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return frmJON019->geometry() == shown; }, 5000)) << placeText(frmJON019);
    }
}

// Each lookup window the order form opens by its side buttons closes by Escape once it has
// the keys.
TEST_F(LookupWindowsUnderWindowManager, EscapeClosesTheLookupWindowThatHasTheKeys) {
    TfrmJON01* order = ring();
    ASSERT_TRUE(order) << "the ring opened no tab: " << boxes.shownText().toStdString();
    const struct {
        const char* name;
        std::function<QWidget*()> open; // the window shown
        std::function<QWidget*(QWidget*)> control; // where the desk clicks into it
    } windows[] = {
        {"가맹점조회", [] { return static_cast<QWidget*>(frmJON019.data()); },
         [](QWidget*) { return static_cast<QWidget*>(frmJON019->advEdtPart02); }},
        {"고객리스트",
         [order] {
             order->ButtonBusinessUserClick();
             return static_cast<QWidget*>(frm_Jon32.data());
         },
         [](QWidget* w) { return static_cast<QWidget*>(w->findChild<QLineEdit*>()); }},
        {"심부름메뉴",
         [order] {
             order->proc_ErrandMenuShow(true);
             return static_cast<QWidget*>(frmJON33.data());
         },
         [](QWidget* w) { return w; }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->isVisible() && window->windowHandle()->isExposed(); }, 5000));
        QWidget* control = w.control(window);
        ASSERT_TRUE(control);
        ASSERT_TRUE(focusByClick(window, control)) << placeText(window);
        pressEscape();
        EXPECT_TRUE(hiddenSoon(window)) << placeText(window);
    }
}

} // namespace
