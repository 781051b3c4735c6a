// The order form and the windows around it from the keyboard, under a window manager (openbox
// on an X display of the test's own, at a desk's 1366x768): every key goes through the X server
// (xdotool) to the window the window manager gave the keys to, as the desk's keys do.
#include "core/grid/grid_model.h"
#include "core/grid/list_grid_model.h"
#include "core/ui/list_grid.h"
#include "core/ui/tab_order.h"
#include "demo/server/db.h"
#include "orders/board/board_model.h"
#include "orders/board/board_popup.h"
#include "orders/board/board_view.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/rider_board.h"
#include "orders/board/tfrm_com01.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/orders/counsel_desk_wm.h"
#include "tests/support/x_keys.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// A failed comparison shows the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// 김민준 rings on the number of the store 강남 한식당.
const QString kCaller = QStringLiteral("01030100001");
const QString kStoreNumber = QStringLiteral("025020000");
const QString kStoreName = QStringLiteral("강남 한식당");
const QString kAccepted = QStringLiteral("1"); // the board's status code of 접수
// A customer of 강남지사 rings on its 퀵 number.
const QString kQuickCaller = QStringLiteral("01030100002");
const QString kQuickNumber = QStringLiteral("025557979");

std::string focused() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "<none>";
    return focus->objectName().toStdString() + " in " + focus->window()->objectName().toStdString();
}

bool shownSoon(const QWidget* window) {
    return QTest::qWaitFor(
        [window] { return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed(); },
        5000);
}

int visibleSections(const QHeaderView* header) {
    int shown = 0;
    for (int i = 0; i < header->count(); ++i)
        shown += header->isSectionHidden(i) ? 0 : 1;
    return shown;
}

// Where the dialog's own order of Tab goes after the widget.
const QWidget* nextTabStop(const QWidget* from) {
    for (const QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window()) && w->isEnabled() && !w->focusProxy())
            return w;
    return nullptr;
}

// The visual places of the first and the last column shown.
int firstShown(const QHeaderView* header) {
    int visual = 0;
    while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual)))
        ++visual;
    return visual;
}
int lastShown(const QHeaderView* header) {
    int visual = header->count() - 1;
    while (visual >= 0 && header->isSectionHidden(header->logicalIndex(visual)))
        --visual;
    return visual;
}

class OrderKeysUnderWindowManager : public CounselDeskUnderWindowManager {
protected:
    // 강제배차 from the board's popup on an order 접수: the rider dialog shown with its riders;
    // the order's number, empty when the board shows none.
    QString openForcedDispatch() {
        Tfrm_JON03* board = frm_JON03;
        EXPECT_TRUE(boardInFront());
        const BoardModel& model = *board->boardModel;
        int row = -1;
        for (int r = 0; r < model.rowCount() && row < 0; ++r)
            if (model.cell(r, QStringLiteral("상태")) == kAccepted)
                row = r;
        if (row < 0) {
            ADD_FAILURE() << "the board shows no order 접수";
            return {};
        }
        const QModelIndex index = model.index(row, 1);
        board->sg_counsel->setCurrentIndex(index);
        board->sg_counselCellClick(index, true, QPoint(20, 20));
        CounselPopup* popup = board->popup().pm_Counsel;
        popup->hide();
        popup->pm_Recon->trigger();
        if (!frm_COM01 || !shownSoon(frm_COM01)) {
            ADD_FAILURE() << "강제배차 showed no rider list";
            return {};
        }
        QTableView* riders = frm_COM01->stg_WkList_View;
        if (!QTest::qWaitFor([riders] { return riders->model()->rowCount() > 0; }, 5000)) {
            ADD_FAILURE() << "no rider listed: " << boxes.shownText().toStdString();
            return {};
        }
        return model.cell(row, QStringLiteral("접수번호"));
    }

    // A 배달대행 ring's order with two free goods lines (added as 추가상품 adds them).
    TfrmJON01* ringWithTwoGoodsLines() {
        TfrmJON01* order = ringFrom(kCaller, kStoreNumber);
        if (!order || !QTest::qWaitFor([order] { return order->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the ring opened no tab: " << boxes.shownText().toStdString();
            return nullptr;
        }
        for (int line = 0; line < 2; ++line)
            order->pnlGoods->cxButton5Click();
        EXPECT_EQ(order->pnlGoods->cxGrid2->rowCount(), 2);
        return order;
    }

    // 수정 by a double click on the order's row of the board; the opened order's window.
    TfrmJON01* openByDoubleClick(const QString& orderNo) {
        Tfrm_JON03* board = frm_JON03;
        EXPECT_TRUE(boardInFront());
        const BoardModel& model = *board->boardModel;
        const int row = model.rowOfOrder(orderNo);
        if (row < 0) {
            ADD_FAILURE() << "the board shows no " << orderNo.toStdString();
            return nullptr;
        }
        BoardView* list = board->sg_counsel;
        list->scrollTo(model.index(row, 2));
        const QPoint at = list->viewport()->mapToGlobal(list->visualRect(model.index(row, 2)).center());
        x_keys::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
        if (!QTest::qWaitFor([board] { return board->cxTabControl1->count() == 1; }, 10000)) {
            ADD_FAILURE() << "no 수정 tab: " << boxes.shownText().toStdString();
            return nullptr;
        }
        return board->orderTabs().current();
    }

    // The view after a click into the first cell of its last row: Tab walks that row's cells and
    // then leaves for the control given; Shift+Tab comes back into the view.
    void expectTabLeavesAfterTheLastCell(QTableView* view, QWidget* window, const QWidget* after) {
        ASSERT_GT(view->model()->rowCount(), 0);
        x_keys::click(view->viewport(), view->visualRect(view->model()->index(0, 1)).center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }, 5000)) << focused() << placeText(window);
        // The first cell of the last row.
        x_keys::press("ctrl+Home");
        x_keys::press("ctrl+End");
        x_keys::press("Home");
        const QHeaderView* header = view->horizontalHeader();
        ASSERT_EQ(view->currentIndex().row(), view->model()->rowCount() - 1);
        ASSERT_EQ(header->visualIndex(view->currentIndex().column()), firstShown(header));
        const int cells = visibleSections(header);
        for (int i = 1; i < cells; ++i) {
            x_keys::press("Tab");
            ASSERT_TRUE(view->hasFocus()) << "Tab " << i << " of the last row: " << focused();
        }
        EXPECT_EQ(view->currentIndex().row(), view->model()->rowCount() - 1);
        EXPECT_EQ(header->visualIndex(view->currentIndex().column()), lastShown(header)) << "the last cell";
        x_keys::press("Tab");
        EXPECT_FALSE(view->hasFocus()) << "Tab after the last cell went round to cell "
                                       << view->currentIndex().row() << "," << view->currentIndex().column();
        EXPECT_EQ(QApplication::focusWidget(), after) << focused();
        x_keys::press("shift+Tab");
        EXPECT_TRUE(view->hasFocus()) << "Shift+Tab back: " << focused();
    }
};

// 접수 opens a 배달대행 order with 가맹점조회 beside it. In its list Down walks the rows and
// Enter picks the row it stands on, as a double click does: the store becomes the order's
// caller and the window goes.
TEST_F(OrderKeysUnderWindowManager, EnterOnAStoreLookupRowPicksTheStore) {
    Tfrm_JON03* board = frm_JON03;
    ASSERT_TRUE(boardInFront());
    x_keys::click(frm_Main->cxBtnJoin); // the toolbar's 접수
    ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 1; }, 10000))
        << "접수 opened no tab: " << boxes.shownText().toStdString();
    TfrmJON01* order = board->orderTabs().current();
    ASSERT_TRUE(order);
    ASSERT_TRUE(frmJON019 && shownSoon(frmJON019)) << "접수 showed no 가맹점조회";
    // Without a ring the desk starts with the store: the lookup has the keys.
    EXPECT_TRUE(QTest::qWaitFor([] { return frmJON019->isActiveWindow(); }, 5000)) << focused();

    const GridModel* stores = frmJON019->storeModel();
    int record = -1;
    for (int r = 0; r < stores->recordCount() && record < 0; ++r)
        if (stores->value(r, StoreLookupColumn::StoreName) == kStoreName)
            record = r;
    ASSERT_GE(record, 0) << "가맹점조회 lists no " << kStoreName.toStdString();
    const int row = stores->rowOfRecord(record);
    const QString code = stores->value(record, StoreLookupColumn::StoreCode);
    const QString number = stores->value(record, StoreLookupColumn::Tel).remove(QLatin1Char('-'));

    QTableView* list = frmJON019->cxGridStore;
    x_keys::click(list->viewport(), list->visualRect(stores->index(stores->rowOfRecord(0), 1)).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 5000)) << focused() << placeText(frmJON019);
    x_keys::press("Home");
    for (int i = list->currentIndex().row(); i < row; ++i)
        x_keys::press("Down");
    ASSERT_EQ(list->currentIndex().row(), row);
    boxes.clear();
    x_keys::press("Return");
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmJON019->isVisible(); }, 5000)) << "the store lookup stayed";
    EXPECT_EQ(order->draft.kind().storeCode, code) << "the store picked";
    EXPECT_EQ(order->pnlCustomer->cxtCuTel->text(), number) << "the store's number as the caller's";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// Past 가맹점상세, Tab walks the goods grid's cells and, after the last, goes on in the form's
// order (to 카드, 예약 and the buttons below) instead of going round the grid for ever.
TEST_F(OrderKeysUnderWindowManager, TabLeavesTheGoodsGridAfterItsLastCell) {
    TfrmJON01* order = ringWithTwoGoodsLines();
    ASSERT_TRUE(order);
    QTableWidget* grid = order->pnlGoods->cxGrid2;
    ASSERT_EQ(grid->rowCount(), 2);
    const QList<QWidget*> form{order->pnlOrderInfoView, order->pnlForm, order->pnlSide};
    QWidget* after = NextControlAsSeen(form, grid, true);
    ASSERT_TRUE(after && after != grid);
    expectTabLeavesAfterTheLastCell(grid, order, after);

    // Further on, 예약 and the save buttons are in reach.
    const QList<QWidget*> order_ = ControlsAsSeen(form);
    QWidget* reservation = order->Panel19->chkResv;
    bool reached = false;
    for (int i = 0; i < order_.size() && !reached; ++i) {
        x_keys::press("Tab");
        reached = QApplication::focusWidget() == reservation;
    }
    EXPECT_TRUE(reached) << "Tab never reached 예약; the keys in " << focused();

    // The arrows move between the cells.
    x_keys::click(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, 5000)) << focused();
    x_keys::press("ctrl+Home");
    x_keys::press("ctrl+End");
    x_keys::press("Home");
    const QModelIndex before = grid->currentIndex();
    x_keys::press("Right");
    EXPECT_EQ(grid->horizontalHeader()->visualIndex(grid->currentIndex().column()),
              grid->horizontalHeader()->visualIndex(before.column()) + 1);
    x_keys::press("Up");
    EXPECT_EQ(grid->currentIndex().row(), before.row() - 1);
}

// A cell editor open in the goods grid's last cell (거리 of the last line takes one): Tab keeps
// the cell and goes on in the form's order, as Tab without an editor does, instead of opening
// the next cell round at the grid's start.
TEST_F(OrderKeysUnderWindowManager, TabInACellEditorAtTheGoodsGridsLastCellLeavesTheGrid) {
    TfrmJON01* order = ringWithTwoGoodsLines();
    ASSERT_TRUE(order);
    QTableWidget* grid = order->pnlGoods->cxGrid2;
    const QList<QWidget*> form{order->pnlOrderInfoView, order->pnlForm, order->pnlSide};
    const QWidget* after = NextControlAsSeen(form, grid, true);
    ASSERT_TRUE(after && after != grid);
    x_keys::click(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, 5000)) << focused();
    x_keys::press("ctrl+Home");
    x_keys::press("ctrl+End");
    const QHeaderView* header = grid->horizontalHeader();
    ASSERT_EQ(grid->currentIndex().row(), grid->rowCount() - 1);
    ASSERT_EQ(header->visualIndex(grid->currentIndex().column()), lastShown(header));
    x_keys::press("F2");
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->viewport()->isAncestorOf(QApplication::focusWidget()); }, 5000))
        << "F2 opened no editor in the last cell: " << focused();
    const QModelIndex last = grid->currentIndex();
    x_keys::typeKeys(QStringLiteral("7"));
    x_keys::press("Tab");
    EXPECT_TRUE(last.data(Qt::EditRole).toString().endsWith(QLatin1Char('7')))
        << "what was typed in the editor: the cell holds " << last.data(Qt::EditRole).toString().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), after)
        << "Tab in the editor: the keys in " << focused() << ", cell " << grid->currentIndex().row() << ","
        << grid->currentIndex().column();
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget())) << "the keys stay in the grid: " << focused();
}

// The riders of 강제배차 the same: Tab after the last cell of the list goes on in the
// dialog's own order instead of round the list.
TEST_F(OrderKeysUnderWindowManager, TabLeavesTheRiderListAfterItsLastCell) {
    ASSERT_FALSE(openForcedDispatch().isEmpty());
    QTableView* riders = frm_COM01->stg_WkList_View;
    expectTabLeavesAfterTheLastCell(riders, frm_COM01, nextTabStop(riders));
}

// 강제배차 by keys: Tab from the name search into the rider list, the arrows to a rider; the
// label above the list names the rider the arrows stand on, and Enter dispatches the order to
// that rider, as 배차하기 does.
TEST_F(OrderKeysUnderWindowManager, TheRiderLabelFollowsTheArrowsAndEnterDispatchesToTheRiderItNames) {
    const QString orderNo = openForcedDispatch();
    ASSERT_FALSE(orderNo.isEmpty());
    QTableView* riders = frm_COM01->stg_WkList_View;
    ASSERT_GT(riders->model()->rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return frm_COM01->isActiveWindow(); }, 5000)) << focused();
    for (int i = 0; i < 8 && !riders->hasFocus(); ++i)
        x_keys::press("Tab");
    ASSERT_TRUE(riders->hasFocus()) << "Tab never reached the rider list: " << focused();
    const auto riderAt = [riders](int row, int column) {
        const auto* list = static_cast<const ListGridModel*>(riders->model());
        return list->value(list->recordOfRow(row), list->column(column));
    };
    for (int i = 0; i < 2; ++i) {
        x_keys::press("Down");
        const int row = riders->currentIndex().row();
        ASSERT_GE(row, 0);
        const QString label = frm_COM01->cxLabel1->text();
        EXPECT_TRUE(label.contains(riderAt(row, PickName) + QLatin1Char('[') + riderAt(row, PickNo) + QLatin1Char(']')))
            << "Down " << i + 1 << ": the label reads \"" << label.toStdString() << "\", the list stands on "
            << riderAt(row, PickName).toStdString();
    }
    const QString rider = riderAt(riders->currentIndex().row(), PickCode);
    boxes.clear();
    x_keys::press("Return");
    EXPECT_TRUE(QTest::qWaitFor([] { return !frm_COM01->isVisible(); }, 5000))
        << "Enter left the dialog: " << boxes.shownText().toStdString() << " keys in " << focused() << ", row "
        << riders->currentIndex().row() << " of " << riders->model()->rowCount();
    Db db;
    db.open(server.dbPath());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT rider_code FROM orders WHERE order_no = ?"), {orderNo}), rider);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo}), QStringLiteral("4"));
}

// After an order tab closes on a save the board's list has the keys, on the row of the order
// just stored: an order opened for 수정 and saved by F7, then a new order saved by F9.
TEST_F(OrderKeysUnderWindowManager, TheBoardHasTheKeysOnTheStoredOrderAfterTheTabCloses) {
    Tfrm_JON03* board = frm_JON03;
    ASSERT_TRUE(boardInFront());
    BoardView* list = board->sg_counsel;
    const BoardModel& model = *board->boardModel;
    // A 배달대행 order of the day as 접수.
    QString orderNo;
    for (int r = 0; r < model.rowCount() && orderNo.isEmpty(); ++r)
        if (model.cell(r, QStringLiteral("상태")) == kAccepted && model.cell(r, QStringLiteral("접수구분코드")) == QStringLiteral("2"))
            orderNo = model.cell(r, QStringLiteral("접수번호"));
    ASSERT_FALSE(orderNo.isEmpty()) << "the board shows no 배달대행 order 접수";
    const auto rowOf = [&](const QString& number) {
        return model.cell(list->currentIndex().row(), QStringLiteral("접수번호")) == number;
    };
    const auto cellOf = [&](const QString& number) {
        return list->visualRect(model.index(model.rowOfOrder(number), 2)).center();
    };
    const auto numbers = [&model] {
        QStringList all;
        for (int r = 0; r < model.rowCount(); ++r)
            all.append(model.cell(r, QStringLiteral("접수번호")));
        return all;
    };
    const auto tabClosed = [board] {
        return QTest::qWaitFor([board] { return board->cxTabControl1->count() == 0; }, 10000);
    };

    // 수정: a double click on the row, F7 saves the order as it was.
    list->scrollTo(model.index(model.rowOfOrder(orderNo), 2));
    const QPoint at = list->viewport()->mapToGlobal(cellOf(orderNo));
    x_keys::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 1; }, 10000))
        << "no 수정 tab: " << boxes.shownText().toStdString();
    TfrmJON01* order = board->orderTabs().current();
    ASSERT_TRUE(order && order->windowTitle() == QStringLiteral("수정"));
    ASSERT_TRUE(QTest::qWaitFor([order] { return order->isAncestorOf(QApplication::focusWidget()); }, 5000))
        << "the opened order has no keys: " << focused();
    boxes.clear();
    x_keys::press("F7");
    ASSERT_TRUE(tabClosed()) << "F7 left the tab: " << boxes.shownText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 5000)) << "after 수정(F7): " << focused();
    EXPECT_TRUE(rowOf(orderNo)) << "after 수정(F7) the list stands on "
                                << model.cell(list->currentIndex().row(), QStringLiteral("접수번호")).toStdString();

    // A new order: a 퀵 ring on 강남지사's number, stored by F9 from the customer's number.
    const QStringList before = numbers();
    order = ringFrom(kQuickCaller, kQuickNumber);
    ASSERT_TRUE(order) << "the ring opened no tab: " << boxes.shownText().toStdString();
    // A 퀵 errand goes from a place to a place (without them F9 is refused): its two ends, as
    // the address rows leave them.
    order->draft.editRoute([](DraftRoute& r) {
        r.row1.x = QStringLiteral("127.0590");
        r.row1.y = QStringLiteral("37.5080");
        r.row2.x = QStringLiteral("127.0366");
        r.row2.y = QStringLiteral("37.5006");
    });
    QLineEdit* number = order->pnlCustomer->cxtCuTel;
    x_keys::click(number);
    ASSERT_TRUE(QTest::qWaitFor([number] { return number->hasFocus(); }, 5000)) << focused();
    boxes.clear();
    x_keys::press("F9");
    ASSERT_TRUE(tabClosed()) << "F9 left the tab: " << boxes.shownText().toStdString();
    QString stored;
    for (const QString& number : numbers())
        if (!before.contains(number))
            stored = number;
    ASSERT_FALSE(stored.isEmpty()) << "the board shows no new order";
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 5000)) << "after 접수(F9): " << focused();
    EXPECT_TRUE(rowOf(stored)) << "after 접수(F9) the list stands on "
                               << model.cell(list->currentIndex().row(), QStringLiteral("접수번호")).toStdString();
}

// An opened order of a kind that shows its customer (주문대행, 퀵): the popup 고객정보 comes up
// with the keys, so that Escape or Alt+F4 closes it (not the program) and the keys go back to
// the order, where F7 saves. Shown again by 고 객 정 보 it has the keys again, and every showing
// puts it at the same place (it came a title bar higher the first time only).
TEST_F(OrderKeysUnderWindowManager, AnOpenedOrdersCustomerPopupHasTheKeysAndStaysWhereItStood) {
    QRect firstShown; // where the first order's popup stood: every popup stands there
    for (const QString orderNo : {QStringLiteral("9002001"), QStringLiteral("9002007")}) {
        SCOPED_TRACE(orderNo.toStdString());
        TfrmJON01* order = openByDoubleClick(orderNo);
        ASSERT_TRUE(order && order->windowTitle() == QStringLiteral("수정"));
        TfrmJON011* popup = order->customerPopup;
        ASSERT_TRUE(popup && shownSoon(popup)) << "the opened order showed no 고객정보";
        QTest::qWait(300); // what the window manager does with the windows shown, done
        const QRect shown = popup->frameGeometry();
        if (firstShown.isNull())
            firstShown = shown;
        // A border's pixel may differ between the main window's frame and the popup's, which the
        // first showing goes by; a title bar's height may not.
        EXPECT_LE((shown.topLeft() - firstShown.topLeft()).manhattanLength(), 3) << "opened again: " << placeText(popup);
        EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->isActiveWindow(); }, 5000))
            << "the keys in " << focused() << "; the popup " << placeText(popup);
        boxes.clear();
        x_keys::press("Escape");
        EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 5000)) << "Escape left the popup";
        EXPECT_TRUE(QTest::qWaitFor([order] { return order->isAncestorOf(QApplication::focusWidget()); }, 5000))
            << "after the popup: the keys in " << focused();

        x_keys::click(order->btnCuInfo);
        ASSERT_TRUE(shownSoon(popup)) << "고 객 정 보 showed nothing";
        QTest::qWait(300);
        EXPECT_EQ(popup->frameGeometry(), shown) << "shown again: " << placeText(popup);
        EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->isActiveWindow(); }, 5000)) << focused();
        x_keys::press("alt+F4");
        EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 5000)) << "Alt+F4 left the popup";
        EXPECT_TRUE(boxes.shown().isEmpty()) << "Alt+F4: " << boxes.shownText().toStdString();
        EXPECT_EQ(ended, 0) << "Alt+F4 ended the program";
        EXPECT_TRUE(QTest::qWaitFor([order] { return order->isAncestorOf(QApplication::focusWidget()); }, 5000))
            << "after the popup: the keys in " << focused();
        x_keys::press("F7");
        ASSERT_TRUE(QTest::qWaitFor([] { return frm_JON03->cxTabControl1->count() == 0; }, 10000))
            << "F7 left the tab: the keys in " << focused() << " " << boxes.shownText().toStdString();
    }
}

// A ring of every kind leaves the keys in the form, in the field where the desk types the
// customer's number, as a 배달대행 ring does: the windows the ring shows beside the form
// (과거이용내역, 고객리스트, 가맹점조회) stand there without taking them. Enter there looks the
// customer up and moves on into the form; F8 ends the order.
TEST_F(OrderKeysUnderWindowManager, ARingOfEveryKindLeavesTheKeysInTheCustomersNumber) {
    const struct {
        const char* kind;
        QString calling, dialled;
        std::function<QLineEdit*(TfrmJON01*)> number;
        std::function<QWidget*()> beside; // a window the ring shows beside the form
    } rings[] = {
        {"배달대행", kCaller, kStoreNumber, [](TfrmJON01* w) { return w->pnlCustomer->cxtCuTel2; },
         [] { return static_cast<QWidget*>(frmJON019.data()); }},
        {"주문대행", QStringLiteral("01030100003"), QStringLiteral("025550101"),
         [](TfrmJON01* w) { return w->pnlCustomer->cxtCuTel; }, [] { return static_cast<QWidget*>(frmJON012.data()); }},
        {"퀵", kQuickCaller, kQuickNumber, [](TfrmJON01* w) { return w->pnlCustomer->cxtCuTel; },
         [] { return static_cast<QWidget*>(frm_Jon32.data()); }},
    };
    Tfrm_JON03* board = frm_JON03;
    for (const auto& r : rings) {
        SCOPED_TRACE(r.kind);
        TfrmJON01* order = ringFrom(r.calling, r.dialled);
        ASSERT_TRUE(order) << "the ring opened no tab: " << boxes.shownText().toStdString();
        QWidget* beside = r.beside();
        ASSERT_TRUE(beside && shownSoon(beside)) << "the ring showed nothing beside the form";
        QTest::qWait(500); // what the window manager does with the windows shown, done
        QLineEdit* number = r.number(order);
        EXPECT_TRUE(QTest::qWaitFor([number] { return number->hasFocus() && number->isActiveWindow(); }, 5000))
            << "the keys in " << focused();
        EXPECT_FALSE(beside->isActiveWindow());
        x_keys::press("Return");
        EXPECT_TRUE(QTest::qWaitFor([order, number] {
            return !number->hasFocus() && order->isAncestorOf(QApplication::focusWidget());
        }, 5000)) << "Enter in the customer's number: the keys in " << focused();
        x_keys::press("F8");
        ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 0; }, 5000))
            << "F8 left the tab: the keys in " << focused();
    }
}

} // namespace
