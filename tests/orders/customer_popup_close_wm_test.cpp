// The customer popup 고객정보 closed every way a desk closes it, under a window manager (openbox
// on an X display of the test's own, at a desk's 1366x768), in the whole program against the
// demo server: 닫기, the title bar's close, Escape and Alt+F4, the clicks and keys going through
// the X server. However it was closed, the order keeps the customer the popup showed: an
// opened order saved unchanged stores what it held, and a new order stores what the popup
// showed, column for column as the order closed by 닫기 stores it.
#include "core/session/hosts.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/order_typing.h"
#include "tests/support/place_text.h"
#include "tests/support/x_keys.h"

#include <QTest>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// Whether no window on the X screen lies over the window's frame: the frames of windows the
// program has hidden stay on screen, empty, until the window manager takes them away, and a
// click meant for the window would go to them.
bool nothingOverOnX(const QWidget* window) {
    xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // The window's frame is its ancestor that is a child of the root.
    xcb_window_t frame = xcb_window_t(window->winId());
    for (;;) {
        xcb_query_tree_reply_t* up = xcb_query_tree_reply(x, xcb_query_tree(x, frame), nullptr);
        if (!up)
            return false;
        const xcb_window_t parent = up->parent;
        std::free(up);
        if (parent == root || parent == XCB_NONE)
            break;
        frame = parent;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool clear = false;
    QRect frameRect;
    // Children come bottom to top: the frame's own place first, then every viewable window above.
    for (int i = 0, n = xcb_query_tree_children_length(tree); i < n; ++i) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, children[i]), nullptr);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        const QRect r = g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
        std::free(g);
        std::free(a);
        if (children[i] == frame) {
            clear = viewable;
            frameRect = r;
        } else if (clear && viewable && r.intersects(frameRect)) {
            clear = false;
            break;
        }
    }
    std::free(tree);
    return clear;
}

// The popup as the window manager shows it: on screen, in its frame, nothing over it.
bool framedOnScreen(const QWidget* popup) {
    return QTest::qWaitFor([popup] {
        return popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed() &&
               popup->frameGeometry() != popup->geometry() && nothingOverOnX(popup);
    }, 15000);
}

// A click into one of the popup's fields gives it the keys, as the desk's click does.
void takeKeys(TfrmJON011* popup) {
    ASSERT_TRUE(x_keys::focusByClick(popup, popup->edtCuName)) << placeText(popup);
}

// What the popup shows of the customer, as the order stores it.
struct ShownCustomer {
    QString name, grade, memo, sex, ageBand;
};
ShownCustomer shownBy(const TfrmJON011* popup) {
    return {popup->edtCuName->text(), QStringLiteral("%1").arg(popup->cboCuLevel->currentIndex() + 1, 2, 10, QLatin1Char('0')),
            popup->meoCuCCMemo->toPlainText(), popup->cxchM->isChecked() ? QStringLiteral("M") : QStringLiteral("F"),
            QString::number(popup->cxcbAge->currentIndex())};
}

const struct {
    const char* way;
    std::function<void(TfrmJON011*)> close;
} kCloses[] = {
    {"닫기", [](TfrmJON011* p) { x_keys::click(p->btnClose); }},
    {"the title bar's close",
     [](TfrmJON011* p) {
         // openbox's title bar ends on the right with its close button (NLIMC).
         const QRect frame = p->frameGeometry();
         const int titleHeight = p->geometry().top() - frame.top();
         ASSERT_GT(titleHeight, 8) << placeText(p);
         x_keys::click(p, p->mapFromGlobal(QPoint(frame.right() - titleHeight / 2 - 2, frame.top() + titleHeight / 2)));
     }},
    {"Escape",
     [](TfrmJON011* p) {
         takeKeys(p);
         x_keys::press("Escape");
     }},
    {"Alt+F4",
     [](TfrmJON011* p) {
         takeKeys(p);
         x_keys::press("alt+F4");
     }},
};

class CustomerPopupClosedUnderWindowManager : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        startDesk(QStringLiteral("counsel10"));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm_Main));
    }
    // The popup closed the way given; it is hidden after it.
    static void closePopup(TfrmJON011* popup, const std::function<void(TfrmJON011*)>& close) {
        ASSERT_TRUE(framedOnScreen(popup)) << placeText(popup);
        close(popup);
        ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 5000)) << placeText(popup);
    }
    // The customer's running order count is the server's, raised with every order.
    const QStringList kLeftOut = kOwnColumns + QStringList{"cust_count"};
};

// 수정 of a seeded 퀵 and a seeded 주문대행 order: the popup opens by itself with the order's
// customer; closed any way, 수정(F7) with nothing changed stores the order as it was.
TEST_F(CustomerPopupClosedUnderWindowManager, AnOpenedOrderSavedUnchangedKeepsItsCustomerHoweverThePopupClosed) {
    for (const QString orderNo : {QStringLiteral("9002007"), QStringLiteral("9002001")}) {
        ASSERT_FALSE(db.scalar(QStringLiteral("SELECT cust_name FROM orders WHERE order_no = ?"), {orderNo}).isEmpty())
            << orderNo.toStdString() << ": the demo seeds it with a customer";
        // Each way is compared with the order as seeded, not as the way before left it.
        const StoredOrder before = storedOrder(db, orderNo, kLeftOut);
        for (const auto& c : kCloses) {
            SCOPED_TRACE(orderNo.toStdString() + ", closed by " + c.way);
            TfrmJON01* window = openFromBoard(orderNo);
            ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
            TfrmJON011* popup = window->customerPopup;
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->edtCuName->text().toStdString(), before.value(QStringLiteral("order.cust_name")).toStdString());
            closePopup(popup, c.close);
            if (HasFatalFailure())
                return;
            boxes.clear();
            window->proc_FunctionKey(kVkF7);
            closeAfterSave(window);
            EXPECT_TRUE(window->windowTitle().isEmpty()) << "saved: " << boxes.shownText().toStdString();
            EXPECT_EQ(storedDifferences(before, storedOrder(db, orderNo, kLeftOut)).toStdString(), "");
        }
    }
}

// A 퀵 ring on 강남지사's quick number from a known customer: Enter in 고객전화 shows the
// customer in the popup; the destination typed; the popup closed; F9. Every way stores the
// customer the popup showed, and every column as the order closed by 닫기.
TEST_F(CustomerPopupClosedUnderWindowManager, ANewOrderStoresTheCustomerThePopupShowedHoweverItClosed) {
    const QString dialled = QStringLiteral("025557979");
    const QString caller = QStringLiteral("01030100006");
    StoredOrder byCloseButton;
    for (const auto& c : kCloses) {
        SCOPED_TRACE(std::string("closed by ") + c.way);
        ASSERT_TRUE(host<CallerIdBoardHost>()->ringFromServer(dialled, caller)) << boxes.shownText().toStdString();
        TfrmJON01* window = current();
        ASSERT_TRUE(window && window->pnlServiceKind->cxRadioButton3->isChecked());
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        tel->setFocus();
        QTest::keyClick(tel, Qt::Key_Return);
        TfrmJON011* popup = window->customerPopup;
        ASSERT_TRUE(popup);
        ASSERT_FALSE(popup->edtCuName->text().isEmpty()) << "the caller is a customer: " << boxes.shownText().toStdString();
        typeInOrder(window, window->pnlAddr2->cxedDong2, QStringLiteral("역삼동"));
        QTest::keyClick(window->pnlAddr2->cxedDong2, Qt::Key_Return);
        typeInOrder(window, window->pnlAddr2->cxedDeatil2, QStringLiteral("역삼빌딩"));
        QTest::keyClick(window->pnlAddr2->cxedDeatil2, Qt::Key_Return);
        ASSERT_FALSE(window->draft.route().row2.x.isEmpty()) << "the destination applied";
        // The lookup windows beside the form are put away, as the desk puts them away.
        if (frm_Jon32 && frm_Jon32->isVisible())
            frm_Jon32->close();
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
        if (!popup->isVisible())
            window->btnCuInfo->click();
        const ShownCustomer shown = shownBy(popup);
        closePopup(popup, c.close);
        if (HasFatalFailure())
            return;
        const StoredOrder order = saveNew(window, kVkF9, kLeftOut);
        ASSERT_FALSE(order.isEmpty()) << "one order stored: " << boxes.shownText().toStdString();
        const std::pair<const char*, QString> customer[] = {{"cust_name", shown.name}, {"cust_grade", shown.grade},
                                                            {"cust_memo", shown.memo}, {"sex", shown.sex},
                                                            {"age_band", shown.ageBand}};
        for (const auto& [column, value] : customer)
            EXPECT_EQ(order.value(QStringLiteral("order.") + QLatin1String(column)).toStdString(), value.toStdString())
                << column;
        if (byCloseButton.isEmpty())
            byCloseButton = order;
        else
            EXPECT_EQ(storedDifferences(byCloseButton, order).toStdString(), "");
        if (!window->windowTitle().isEmpty())
            window->btnCmdExitClick();
    }
}

} // namespace
