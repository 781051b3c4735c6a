// Dispatch against the demo server: the pick dialog's target list by the order's own branch,
// dispatches by the dialog and by a click on the rider board, and the writes the server
// refuses (a stale status, another distributor's order).
#include "core/link/request.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_status_panel.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/program_state_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the order board, the rider panel and the pick dialog against a demo session logged in as
// branch30, then reads the stored rows back with SQL. A typical test takes an order from
// seededOrder, fills the board with loadBoard, acts through the dialog or the rider panel, and
// compares two ends: orderColumns for what the server stored and boardValue for what the board
// shows. The board must be loaded before an order is selected, because selection works on the
// board's rows and fills the global g_OrderInfo, from which the dialog is set up.
class DispatchDemo : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without a started, logged-in session.
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("branch30")));
    }
    // A seeded order of today of the branch user's branch.
    QString seededOrder(const char* kind, const char* status) const {
        // The lowest matching order number makes the choice repeatable. The status is part of the
        // condition, so the same call can return another order once a test has dispatched the
        // first; the tests therefore take the number once and keep it.
        const DbRows rows = session.query(
            QStringLiteral("SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = '20001' AND "
                           "kind = ? AND status = ? ORDER BY order_no LIMIT 1"),
            {QString::fromLatin1(kind), QString::fromLatin1(status)});
        return rows.isEmpty() ? QString() : rows.first().at(0);
    }
    // The result is indexed in the order of the SELECT: 0 status, 1 rider code, 2 rider name, 3
    // real_dispatch, 4 rider branch. An unknown order gives an empty list, and value(i) on it
    // gives empty strings instead of an out-of-range access.
    QStringList orderColumns(const QString& orderNo) const {
        return session
            .query(QStringLiteral("SELECT status, rider_code, rider_name, real_dispatch, rider_br_code FROM orders "
                                  "WHERE order_no = ?"),
                   {orderNo})
            .value(0);
    }
    // Calls the procedure directly, without the dialog, so that a test can send a performing
    // branch that differs from the one stored with the order. Returns the distinct branches of the
    // listed riders in order of first appearance; a reply without rows gives an empty list.
    QStringList targetBranches(const QString& orderNo, const QString& sentBranch) const {
        const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0224_GET_TARGET_LIST"))
                                         .set(u"orderNo", orderNo)
                                         .set(u"serviceKind", QStringLiteral("2"))
                                         .set(u"stCode", QStringLiteral("3000009"))
                                         .set(u"perfBrCode", sentBranch)
                                         .set(u"spare05", QString()));
        QStringList branches;
        for (const Row& row : r.rows)
            if (!branches.contains(row.value(1)))
                branches.append(row.value(1));
        return branches;
    }
    // The board's first search, the server's clock held at Korea's present second; later
    // changes and refreshes fall in that same second.
    void loadBoard(Tfrm_JON03& board) {
        // Adds 32400 seconds to UTC, so the machine's own time zone plays no part: 15:30 UTC
        // becomes 00:30 of the next day.
        const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        // The clock must be fixed before the search, or the search and the later refreshes would
        // be stamped with different seconds.
        setClock(now);
        board.setup().Proc_Initialization();
        board.cb_UpDate->setCurrentIndex(0);
        board.rb_SearchClick();
    }
    void setClock(const QDateTime& at) const {
        session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                    {at.toString(kServerStampFormat)});
    }
    // The board's 강제배차 dialog on one of its orders, with the target list asked for.
    void pickForcedFor(Tfrm_JON03& board, Tfrm_COM01& dialog, const QString& orderNo) {
        // The model finds an order as a record number, while proc_Order_Set takes a row of the
        // view, hence the conversion below. The ASSERTs leave only this helper, not the calling
        // test.
        const int record = board.boardModel->visibleIndexOf(orderNo);
        ASSERT_GE(record, 0);
        board.proc_Order_Set(board.boardModel->rowOfRecord(record));
        // Proves that the selection reached g_OrderInfo before its fields are copied into the
        // dialog; otherwise the dialog would work on a previously selected order.
        ASSERT_EQ(g_OrderInfo.OrderNo, orderNo);
        dialog.Tag = 2;
        dialog.Mode = Tfrm_COM01::ModeForced;
        dialog.OrderNo = g_OrderInfo.OrderNo;
        dialog.Status = g_OrderInfo.Status;
        dialog.DestX = g_OrderInfo.DestX;
        dialog.DestY = g_OrderInfo.DestY;
        dialog.show();
        dialog.whbtn_wk_SearchClick();
    }
    // An order that is not on the board gives an empty string, so a comparison with an expected
    // status fails instead of reading record -1.
    QString boardValue(Tfrm_JON03& board, const QString& orderNo, const char* field) const {
        const int record = board.boardModel->visibleIndexOf(orderNo);
        return record < 0 ? QString() : board.boardModel->value(record, BoardModel::field(QString::fromUtf8(field)));
    }

    // Members are destroyed in reverse order, so the guard goes last, after the session and the
    // box responder. Boards and dialogs are locals of the test bodies and are gone before any of
    // the three.
    ProgramStateGuard guard;
    DemoSession session;
    BoxResponder boxes;
};

TEST_F(DispatchDemo, TargetListTakesTheOrdersOwnBranchWhateverTheCallCarries) {
    const QString agency = seededOrder("2", "1");
    ASSERT_FALSE(agency.isEmpty());
    // The call claims branch 20004, yet the riders come from 20001, the ordering branch of the
    // agency order.
    EXPECT_EQ(targetBranches(agency, QStringLiteral("20004")), QStringList{QStringLiteral("20001")});

    // A quick-service order carried out by another branch of the distributor lists that branch's riders;
    // without a performing branch the ordering branch's.
    const DbRows quick = session.query(QStringLiteral(
        "SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = '20001' AND kind = '3' LIMIT 1"));
    ASSERT_FALSE(quick.isEmpty());
    const QString quickNo = quick.first().at(0);
    // Written straight into the session's database, so the next call meets a performing branch
    // that differs both from the ordering branch and from the one the call sends.
    session.run(QStringLiteral("UPDATE orders SET perf_br_code = '20002' WHERE order_no = ?"), {quickNo});
    EXPECT_EQ(targetBranches(quickNo, QStringLiteral("20001")), QStringList{QStringLiteral("20002")});
    // An empty performing branch makes the server fall back to the ordering branch: the call sends
    // 20002 and the list still holds 20001 alone.
    session.run(QStringLiteral("UPDATE orders SET perf_br_code = '' WHERE order_no = ?"), {quickNo});
    EXPECT_EQ(targetBranches(quickNo, QStringLiteral("20002")), QStringList{QStringLiteral("20001")});

    // Another distributor's order lists nobody.
    const QString foreign = session
                                .query(QStringLiteral("SELECT order_no FROM orders WHERE ord_hd_code = '10002' "
                                                      "AND perf_br_code = '20004' LIMIT 1"))
                                .value(0)
                                .value(0);
    // Without this check an empty order number would also list nobody, and the test would pass for
    // the wrong reason.
    ASSERT_FALSE(foreign.isEmpty());
    EXPECT_TRUE(targetBranches(foreign, QStringLiteral("20004")).isEmpty());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 주문을 찾을 수 없거나 다른 업체의 주문입니다.")) ||
                boxes.shownText().contains(QStringLiteral("다른 업체의 주문"))) << boxes.shownText().toStdString();
}

// A rider who asks for an order is on its catch list with its status and working state.
TEST_F(DispatchDemo, RidersWhoAskAreOnTheCatchList) {
    const QString orderNo = seededOrder("2", "1");
    {
        // The request is written through a connection of its own, which goes out of scope before
        // the catch list is asked for.
        Db db;
        db.open(session.dbPath());
        ASSERT_TRUE(askDemoOrder(db, orderNo, QStringLiteral("W0102")));
        // A rider code that does not exist is turned down, and the single row expected below
        // proves that nothing was stored for it.
        EXPECT_FALSE(askDemoOrder(db, orderNo, QStringLiteral("W9999")));
    }
    const ProcResult r =
        RunProc(ProcCall(QStringLiteral("SP_CSC_0214_GET_CATCH_LIST")).set(u"orderNo", orderNo));
    // Fatal on purpose, since the following lines read the first row.
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.row(0)["riderCode"], QStringLiteral("W0102"));
    EXPECT_EQ(r.row(0)["statusCode"], QStringLiteral("00"));
    const QString state = session.query(QStringLiteral("SELECT work_state FROM riders WHERE rider_code = 'W0102'"))
                              .value(0)
                              .value(0);
    // The working state is read by its position, field 16, and compared with the riders table so
    // that the expectation follows the seeded data.
    EXPECT_EQ(r.rows.first().value(16), state);
}

TEST_F(DispatchDemo, PickDialogDispatchesToTheNearestRider) {
    Tfrm_JON03 board;
    RiderStatusPanel panel;
    loadBoard(board);
    const QString orderNo = seededOrder("2", "1");
    panel.proc_RiderBoardLoad();
    Tfrm_COM01 dialog(&board);
    pickForcedFor(board, dialog, orderNo);
    ListGridModel* list = dialog.riderList()->model();
    // Two rows at least, or the comparison of the first with the last distance would compare a row
    // with itself.
    ASSERT_GT(list->rowCount(), 1);
    // Row numbers follow the sorted view, record numbers the stored data, so each read goes
    // through recordOfRow. The text is turned into a number because as text "10.0" would sort
    // before "2.5".
    const auto distance = [&](int row) { return list->value(list->recordOfRow(row), list->column(PickDistance)).toDouble(); };
    EXPECT_LE(distance(0), distance(list->rowCount() - 1));
    const QString nearest = list->value(list->recordOfRow(0), list->column(PickCode));
    dialog.stg_WkList_View->setCurrentIndex(dialog.stg_WkList_View->model()->index(0, 0));
    dialog.cxButton1Click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QStringList stored = orderColumns(orderNo);
    // Forced dispatch stores status 4, whereas the click dispatch from the rider board stores 17.
    EXPECT_EQ(stored.value(0), QStringLiteral("4"));
    EXPECT_EQ(stored.value(1), nearest);
    EXPECT_EQ(stored.value(3), QStringLiteral("Y"));
    EXPECT_EQ(stored.value(4), QStringLiteral("20001"));
    EXPECT_FALSE(dialog.isVisible());
    // The test asks for no new search here: the dispatch itself must have brought the board up to
    // date.
    EXPECT_EQ(boardValue(board, orderNo, "상태코드"), QStringLiteral("4"));
    // Exactly one history row, so a dispatch written twice would fail here although the order
    // itself would look right.
    EXPECT_EQ(session.query(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ? AND status = 4"),
                            {orderNo})
                  .value(0)
                  .value(0),
              QStringLiteral("1"));
}

// The target list offers the branch's riders in whatever state the server sends them: each row
// names its rider's state readably, and a rider out of service stands on a grey row.
TEST_F(DispatchDemo, TheTargetListNamesEveryRidersStateReadably) {
    Tfrm_JON03 board;
    loadBoard(board);
    Tfrm_COM01 dialog(&board);
    pickForcedFor(board, dialog, seededOrder("2", "1"));
    ListGridModel* list = dialog.riderList()->model();
    ASSERT_GT(list->rowCount(), 0);
    // Maps the status stored with the rider to the text expected in the list. A code outside this
    // table looks up an empty string, so a row showing the bare code fails.
    const QHash<QString, QString> names = {{QStringLiteral("0"), QStringLiteral("정상")},
                                           {QStringLiteral("10"), QStringLiteral("수수료미납")},
                                           {QStringLiteral("30"), QStringLiteral("비인증")},
                                           {QStringLiteral("40"), QStringLiteral("기타정지")},
                                           {QStringLiteral("50"), QStringLiteral("퇴직")}};
    const int stateColumn = list->column(PickState);
    const int shownWidth = dialog.stg_WkList_View->columnWidth(stateColumn);
    const QFontMetrics metrics(dialog.stg_WkList_View->font());
    QSet<QString> seen;
    for (int row = 0; row < list->rowCount(); ++row) {
        const int record = list->recordOfRow(row);
        const QString rider = list->value(record, list->column(PickCode));
        const QString state = list->value(record, stateColumn);
        // Adds the rider and the state to the message of any check that fails in this pass of the
        // loop.
        SCOPED_TRACE(rider.toStdString() + " " + state.toStdString());
        const QString stored =
            session.query(QStringLiteral("SELECT status FROM riders WHERE rider_code = ?"), {rider}).value(0).value(0);
        EXPECT_EQ(state, names.value(stored));
        // Measures the text in the list's own font and allows 8 pixels beside it: a name 50 pixels
        // wide needs a column of 58.
        EXPECT_LE(metrics.horizontalAdvance(state) + 8, shownWidth) << "the state name is cut";
        // A row without a colour of its own returns an invalid variant, so validity alone tells
        // grey rows from plain ones.
        const bool grey = list->data(list->index(row, stateColumn), Qt::BackgroundRole).isValid();
        EXPECT_EQ(grey, state != QStringLiteral("정상"));
        seen.insert(state);
    }
    // Without widths of the user's, a telephone number shows whole and the columns fill the
    // list instead of cutting 연락처 and 위치 beside an empty half.
    const int telColumn = list->column(PickTel);
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString tel = list->value(list->recordOfRow(row), telColumn);
        EXPECT_LE(metrics.horizontalAdvance(tel) + 8, dialog.stg_WkList_View->columnWidth(telColumn))
            << "연락처 cut: " << tel.toStdString();
    }
    int shownColumns = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        if (!dialog.stg_WkList_View->isColumnHidden(c))
            shownColumns += dialog.stg_WkList_View->columnWidth(c);
    // Up to 40 pixels may stay unfilled: with a viewport of 800 the shown columns must add up to
    // at least 760.
    EXPECT_GE(shownColumns + 40, dialog.stg_WkList_View->viewport()->width()) << "the list stands half empty";
    // The loop would also pass on a list of riders in normal state only; these three checks prove
    // that out-of-service riders were really among the rows.
    EXPECT_TRUE(seen.contains(QStringLiteral("퇴직")));
    EXPECT_TRUE(seen.contains(QStringLiteral("비인증")));
    EXPECT_TRUE(seen.contains(QStringLiteral("수수료미납")));
}

TEST_F(DispatchDemo, ClickDispatchFromTheRiderBoardShowsOnTheNextRefresh) {
    // Menu positions count from 1 and the string from 0. The right must be set before the panel
    // loads, since without it the rider grid stays empty.
    g_MenuRights[menuPositionOf(40301) - 1] = QLatin1Char('1');
    Tfrm_JON03 board;
    RiderStatusPanel panel;
    loadBoard(board);
    panel.proc_RiderBoardLoad();
    ASSERT_GT(panel.riderModel->rowCount(), 0);
    // Ticked before the order is selected, so that the selection already counts as one half of a
    // click dispatch and the rider click completes it.
    panel.chkDeliveryUse->setChecked(true);
    const QString orderNo = seededOrder("2", "1");
    board.proc_Order_Set(board.boardModel->rowOfRecord(board.boardModel->visibleIndexOf(orderNo)));
    // Finds the first waiting rider; the loop ends as soon as one is found. A rider who is off
    // duty would not be dispatched to.
    int waiting = -1;
    for (int row = 0; row < panel.riderModel->rowCount() && waiting < 0; ++row)
        if (panel.riderModel->value(panel.riderModel->recordOfRow(row), RiderStatusPanel::ColDrive) ==
            QStringLiteral("대기"))
            waiting = row;
    ASSERT_GE(waiting, 0);
    // Read before the click, because the dispatch refreshes the panel and the row may then hold
    // another rider.
    const QString rider = panel.riderCodeOfRow(waiting);
    panel.tvWkConnectCellClick(waiting);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumns(orderNo).value(0), QStringLiteral("17"));
    EXPECT_EQ(boardValue(board, orderNo, "상태코드"), QStringLiteral("17"));
    EXPECT_EQ(boardValue(board, orderNo, "기사코드"), rider);
}

TEST_F(DispatchDemo, StaleStatusAndAnotherDistributorsOrderAreRefusedInTheServersWords) {
    Tfrm_JON03 board;
    loadBoard(board);
    const QString orderNo = seededOrder("2", "1");
    // The order is stored with status 1 but the call names 2 as the current one, so the server
    // refuses and the stored status stays 1.
    board.actions().proc_ChangeStatus(orderNo, QStringLiteral("6"), QStringLiteral("2"), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("주문의 상태가 이미 바뀌었습니다")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumns(orderNo).value(0), QStringLiteral("1"));

    boxes.clear();
    // The same change with the true current status goes through, which shows that the mismatch
    // alone caused the refusal.
    board.actions().proc_ChangeStatus(orderNo, QStringLiteral("6"), QStringLiteral("1"), 1);
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("대기 되었습니다."));
    EXPECT_EQ(orderColumns(orderNo).value(0), QStringLiteral("6"));
    EXPECT_EQ(boardValue(board, orderNo, "상태코드"), QStringLiteral("6"));

    const QString foreign = session
                                .query(QStringLiteral("SELECT order_no FROM orders WHERE ord_hd_code = '10002' AND perf_br_code = '20004' "
                                                      "LIMIT 1"))
                                .value(0)
                                .value(0);
    const QString foreignStatus = orderColumns(foreign).value(0);
    // Calls the dispatch procedure directly with the order's true status, so a stale status cannot
    // be the cause of the refusal and the distributor rule is what gets tested.
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0213_V_20130927"))
                                     .set(u"orderNo", foreign)
                                     .set(u"riderCode", QStringLiteral("W0101"))
                                     .set(u"userId", QStringLiteral("branch30"))
                                     .set(u"dispatchCode", QStringLiteral("4"))
                                     .set(u"currentStatus", foreignStatus)
                                     .quiet());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.failure.contains(QStringLiteral("다른 업체의 주문"))) << r.failure.toStdString();
    EXPECT_EQ(orderColumns(foreign).value(0), foreignStatus);
}

} // namespace
