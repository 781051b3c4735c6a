// The board's order popup against the demo server: the cancel dialog's four flavours, the
// dispatch from the popup, the customer's text, the cash transfers offered and the column
// reset; and the cancels the server refuses.
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/ui/list_grid.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_model.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_status_panel.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "orders/board/board_popup.h"
#include "orders/board/tfrm_jon15.h"
#include "riders/tfrm_jon10.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"
#include "tests/support/program_state_guard.h"

#include <QAction>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// These must match the names the client puts in its requests: the tests compare them with what
// NotingSender notes, and one test sends the cancel itself through RunProc.
const QString kCancelProc = QStringLiteral("SP_CSC_0208_V_20130927");
const QString kStatusProc = QStringLiteral("SP_CSC_0209_V_20130927");

// The link as it is, with the procedure of every request noted; or a link that breaks.
class NotingSender : public RequestSender {
public:
    // Installs itself as the program's sender for its own lifetime. The caller passes
    // requestSender(), which is read before this body runs, so link_ is the former sender and the
    // destructor can put it back.
    explicit NotingSender(RequestSender* link) : link_(link) { setRequestSender(this); }
    ~NotingSender() override { setRequestSender(link_); }
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool login, int timeoutMs) override {
        // Takes the name that follows "{call ". A request without that form notes an empty string,
        // so procs still gains one entry for each request and its length counts what was sent.
        static const QRegularExpression proc(QStringLiteral("\\{call ([A-Za-z0-9_]+)"));
        procs.append(proc.match(request).captured(1));
        // The name is noted before the throw, so a broken request still shows in procs. The
        // exception leaves through the caller, unlike a refusal, which comes back as false.
        if (broken)
            throw std::runtime_error("socket gone");
        return link_->SendRequest(request, pages, errorCode, login, timeoutMs);
    }
    QStringList procs;
    // Set after the dialog is open, so that only the requests that follow break.
    bool broken = false;

private:
    RequestSender* link_;
};

// A link that refuses every request, saying why as the socket would.
class RefusingLink : public RequestSender {
public:
    // previous_ is filled in the initialiser list, before the body replaces the global sender.
    // Read after setRequestSender it would be this object, and the destructor would leave the
    // program pointing at a dead sender.
    RefusingLink() : previous_(requestSender()) { setRequestSender(this); }
    ~RefusingLink() override { setRequestSender(previous_); }
    // Refuses with one empty page and a zero errorCode, so the cause can be learned only from
    // lastLinkFailure.
    bool SendRequest(const QString&, QStringList& pages, int& errorCode, bool, int) override {
        pages.append(QString());
        errorCode = 0;
        return false;
    }
    // Both values appear in the error box the last test expects: the number 1, then " : ", then
    // this text.
    LinkFailure lastLinkFailure() const override {
        return {1, QStringLiteral("The remote host closed the connection")};
    }

private:
    RequestSender* previous_;
};

// The tests log in, open the board, select an order, act on it through the popup or the board's
// actions, and then compare three places: the message boxes, the row in the server's database and
// the row on the board. The login has to come before openBoard, and openBoard before select, which
// needs the order to be on the board.
class OrderActionsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(home.isValid());
    }
    // The board goes while the session, the boxes and the program folder still exist, since
    // TearDown runs before the fixture's members are destroyed.
    void TearDown() override { board.reset(); }
    void login(const char* id) {
        ASSERT_TRUE(session.login(QString::fromLatin1(id)));
        // Rights are held as one character per menu. menuPositionOf counts from 1 and the string
        // from 0, hence the minus one. This grants the menus in the client's copy only; the users
        // table keeps what the server goes by.
        for (int code : {20101, 20106, 20107, 20109})
            g_MenuRights[menuPositionOf(code) - 1] = QLatin1Char('1');
    }
    // The board's first search with the server's clock held at Korea's present second; later
    // changes and refreshes fall in that same second.
    void openBoard() {
        // 9 * 3600 is 32400 seconds. The result is still marked UTC but reads as Korean wall time:
        // 15:30 UTC becomes 00:30 of the next day, which is the date the server then takes as
        // today.
        const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        setClock(now);
        board = std::make_unique<Tfrm_JON03>();
        board->resize(1280, 800);
        board->orderTabs().createOrderSlots(0, 2);
        // The download shows a store user the services of the user's stores.
        if (g_UserInfo.storeUser())
            host<BoardHost>()->showBoardServices(true, true);
        board->setup().Proc_Initialization();
        board->cb_UpDate->setCurrentIndex(0);
        // Loads the orders. A change made straight in the database after this stays unseen on the
        // board until something refreshes it, and some tests rely on that.
        board->rb_SearchClick();
    }
    // Replaces the setting, so the server's clock stands still at the given moment until it is set
    // again.
    void setClock(const QDateTime& at) const {
        session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                    {at.toString(kServerStampFormat)});
    }
    // Takes the lowest matching order number so that each run picks the same order. With no match,
    // value(0) yields empty defaults and the result is an empty string, which select rejects.
    QString seededOrder(const char* kind, const char* status) const {
        return session
            .query(QStringLiteral("SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = '20001' "
                                  "AND kind = ? AND status = ? ORDER BY order_no LIMIT 1"),
                   {QString::fromLatin1(kind), QString::fromLatin1(status)})
            .value(0)
            .value(0);
    }
    // A seeded order of today of the branch user's branch that meets a condition.
    QString seededOrderWhere(const char* condition) const {
        // The condition is pasted in after an AND, so one with an OR at its top level needs its
        // own parentheses, or it would slip past the branch and number filters.
        return session
            .query(QStringLiteral("SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = '20001' "
                                  "AND ") +
                   QString::fromLatin1(condition) + QStringLiteral(" ORDER BY order_no LIMIT 1"))
            .value(0)
            .value(0);
    }
    // A column name cannot be bound as a parameter, so it is pasted into the statement; the order
    // number is bound. An unknown order reads as an empty string, just as an empty column does.
    QString stored(const QString& orderNo, const char* column) const {
        return session
            .query(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM orders WHERE order_no = ?"),
                   {orderNo})
            .value(0)
            .value(0);
    }
    // Oldest first. Seeded orders may already have entries, so a test should look at the end of
    // the list and not at fixed positions.
    QStringList historyStatuses(const QString& orderNo) const {
        QStringList statuses;
        for (const QStringList& row : session.query(
                 QStringLiteral("SELECT status FROM order_history WHERE order_no = ? ORDER BY seq"), {orderNo}))
            statuses.append(row.at(0));
        return statuses;
    }
    // The order's row focused and its record filled, as a click selects it.
    void select(const QString& orderNo) {
        // A failed ASSERT here returns from select only, and the test goes on. Wrap the call in
        // ASSERT_NO_FATAL_FAILURE where the following steps make no sense without the selection.
        ASSERT_FALSE(orderNo.isEmpty());
        // The record's index in the model and its row in the view are different numbers: the
        // record is looked up by order number, then turned into the row that the grid and
        // proc_Order_Set work with.
        const int record = board->boardModel->visibleIndexOf(orderNo);
        ASSERT_GE(record, 0) << orderNo.toStdString();
        const int row = board->boardModel->rowOfRecord(record);
        board->sg_counsel->setCurrentIndex(board->boardModel->index(row, 0));
        // Moving the grid's focus is not relied on to fill g_OrderInfo; this call does it, and the
        // check below confirms that the right order went in.
        board->proc_Order_Set(row);
        ASSERT_EQ(g_OrderInfo.OrderNo, orderNo);
    }
    // The branch user's board with a delivery-agency order just taken selected.
    QString openOnWaitingOrder() {
        login("branch30");
        openBoard();
        const QString orderNo = seededOrder("2", "1");
        select(orderNo);
        return orderNo;
    }
    // Empty both when the order is not on the board and when the field itself is empty. A test
    // that expects an empty field should also check another field of the same order that has a
    // value.
    QString boardValue(const QString& orderNo, const QString& field) const {
        const int record = board->boardModel->visibleIndexOf(orderNo);
        return record < 0 ? QString() : board->boardModel->value(record, BoardModel::field(field));
    }
    QString boardStatus(const QString& orderNo) const { return boardValue(orderNo, QStringLiteral("상태코드")); }
    // Reads the raw value at rawBase of each record in the transfer dialog's grid. frm_JON10 must
    // exist, so N44Click has to run first.
    QStringList cashMoveKinds() const {
        QStringList kinds;
        const ListGridModel* model = frm_JON10->moveGrid()->model();
        for (int r = 0; r < model->recordCount(); ++r)
            kinds.append(model->value(r, model->rawBase()));
        return kinds;
    }

    // Members are destroyed from the bottom up: the board first, then the folder, the boxes and
    // the session, with the guard last. Keep the guard at the top so that it outlasts everything
    // that touches the program's state.
    ProgramStateGuard guard;
    DemoSession session;
    BoxResponder boxes;
    ProgramHome home;
    // Borrowed from home, which owns it. Members are initialised in the order they are declared,
    // so this has to stay below home.
    IniFile* const ini = home.ini.get();
    std::unique_ptr<Tfrm_JON03> board;
};

TEST_F(OrderActionsDemo, RightClickOffersTheEntriesOfTheOrdersStatus) {
    const QString orderNo = openOnWaitingOrder();
    const int row = board->sg_counsel->currentIndex().row();
    // The true flag and the point make this the right click, which fills in the popup for the
    // focused order and shows it.
    board->sg_counselCellClick(board->boardModel->index(row, 1), true, QPoint(20, 20));
    CounselPopup* popup = board->popup().pm_Counsel;
    EXPECT_TRUE(popup->isVisible());
    for (QAction* entry : {popup->pm_Cancel, popup->pm_Recon, popup->N29, popup->N12, popup->N44, popup->pm_Reset})
        EXPECT_TRUE(entry->isVisible()) << entry->objectName().toStdString();
    for (QAction* entry : {popup->pm_CanReAcc, popup->pm_complete, popup->N9, popup->pm_ReAccept})
        EXPECT_FALSE(entry->isVisible()) << entry->objectName().toStdString();
    // Hiding the menu does not alter its entries: QAction::isVisible reports the entry's own flag.
    // That is why the checks below still work with the popup closed.
    popup->hide();

    // A status-17 order next: nothing of the status-1 popup stays.
    g_OrderInfo.Status = QStringLiteral("17");
    // Works on the same popup that was just set up for status 1, so entries must be switched off
    // as well as on.
    board->popup().proc_PopupRights(QStringLiteral("17"), QStringLiteral("2"));
    EXPECT_FALSE(popup->N29->isVisible());
    EXPECT_FALSE(popup->pm_reservation->isVisible());
    EXPECT_TRUE(popup->pm_CanReAcc->isVisible());

    // Without menu right 20107 no text to the customer or the rider.
    g_MenuRights[menuPositionOf(20107) - 1] = QLatin1Char('0');
    board->popup().proc_PopupRights(QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_FALSE(popup->N14->isVisible());
    EXPECT_FALSE(popup->PopupWorkerMessage->isVisible());
    // An entry that does not depend on 20107 stays, which shows that only the text entries were
    // withdrawn.
    EXPECT_TRUE(popup->N12->isVisible());
}

TEST_F(OrderActionsDemo, CancelAndReAcceptLeavesTheOrderReAccepted) {
    const QString orderNo = openOnWaitingOrder();
    // Triggering the entry runs its handler without the popup being on the screen.
    board->popup().pm_Counsel->pm_CanReAcc->trigger();
    ASSERT_TRUE(frm_JON15 && frm_JON15->isVisible());
    EXPECT_EQ(frm_JON15->LabelCancleTitle->text(), QStringLiteral("  취소+재접수"));
    EXPECT_EQ(frm_JON15->ed_WhyCancel->text(), QStringLiteral("통화안됨"));
    EXPECT_FALSE(frm_JON15->RbCheckBox1->isVisible());

    // While the dialog shows, the other order actions wait.
    board->actions().N12Click(board->selectedOrderInfo());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("상태변경창을 닫고 작업해 주세요")));
    // Without this the message checks after the cancel would still see the box from the blocked
    // action.
    boxes.clear();

    frm_JON15->sb_Cancel_comm->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("취소 되었습니다."))) << boxes.shownText().toStdString();
    // Only the last two entries count. With three rows, mid(3 - 2) starts at index 1 and returns
    // the second and third, so whatever the order went through earlier does not matter. Both
    // changes must be there: the cancel as 9, then the new acceptance as 11.
    EXPECT_EQ(historyStatuses(orderNo).mid(historyStatuses(orderNo).size() - 2),
              QStringList({QStringLiteral("9"), QStringLiteral("11")}));
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("11"));
    EXPECT_EQ(stored(orderNo, "cancel_reason"), QStringLiteral("통화안됨"));
    EXPECT_EQ(stored(orderNo, "modifier"), QStringLiteral("branch30"));
    EXPECT_EQ(boardStatus(orderNo), QStringLiteral("11"));
    EXPECT_FALSE(frm_JON15->isVisible());
    EXPECT_TRUE(board->sg_counsel->isEnabled());
}

// An order moved on from the popup shows on the board as it stands after the refresh: picked up
// with its pick-up time, completed, back to 접수 once un-dispatched (배차취소 releases its rider),
// waiting, and back to 접수 after 대기해제; a reserved order back to 접수 after 예약해제, without
// its reservation time; also after the toggles were all lifted and put down again. Each change
// writes the status, its date, the change's own marks (who, when, the row's version) and what
// the command clears, and nothing else.
TEST_F(OrderActionsDemo, StatusChangesFromThePopupShowTheOrderAsItStands) {
    login("counsel10");
    openBoard();
    // This one order goes through the first five steps in turn, each starting from the status the
    // step before left: 2, 13, 3, 1, 6, 1. The steps therefore cannot be reordered or run alone.
    // The reserved order has a single step, from 14 to 1.
    const QString orderNo = seededOrderWhere("kind = '2' AND status = '2' AND card_approval IN ('', '0')");
    const QString reserved = seededOrderWhere("status = '14'");
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_FALSE(reserved.isEmpty());
    const QString row = QStringLiteral("SELECT * FROM orders WHERE order_no = ?");
    Db db;
    db.open(session.dbPath());
    // The names come from the same SELECT * that reads the rows, so index c means the same column
    // in columns, before and after.
    const QStringList columns = db.columnNames(row);
    // Left out of the comparison with the earlier row, since they may differ after any change. The
    // status is checked on its own after the loop.
    const QStringList changeMarks = {"status", "modifier", "last_update", "changed_at", "row_version"};
    // Includes pickup_at and complete_at, which the first two steps have just filled, so the
    // release must also wipe the traces of the earlier steps.
    const QStringList released = {"rider_code",    "rider_name",    "rider_tel",     "rider_no",
                                  "rider_hd_code", "rider_hd_name", "rider_br_code", "rider_br_name",
                                  "dispatch_at",   "pickup_at",     "complete_at"};
    CounselPopup* popup = board->popup().pm_Counsel;
    // The order is held by reference, so the two strings it refers to must outlive the table. Null
    // in dated or in set.first means that the step has no such column.
    const struct Step {
        const QString& order;
        QAction* entry;
        const char* status;   // as stored and shown
        const char* told;
        const char* dated;    // the column the change dates, if any
        QStringList cleared;  // the columns the change empties
        std::pair<const char*, const char*> set;   // a column the change sets, and its value
    } steps[] = {{orderNo, popup->N18, "13", "픽업 되었습니다.", "pickup_at", {}, {}},
                 {orderNo, popup->pm_complete, "3", "완료 되었습니다.", "complete_at", {}, {}},
                 {orderNo, popup->pm_Panelty, "1", "배차취소 되었습니다.", nullptr, released, {"real_dispatch", "N"}},
                 {orderNo, popup->pm_reservation, "6", "대기 되었습니다.", nullptr, {}, {}},
                 {orderNo, popup->pm_cancellation, "1", "대기해제 되었습니다.", nullptr, {}, {}},
                 {reserved, popup->pm_R_termination, "1", "예약해제 되었습니다.", nullptr, {"reserve_at", "show_at"},
                  {"reserve_yn", "N"}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.told);
        boxes.clear();
        // The row is read right before the step, so each step is compared with the result of the
        // previous one and not with the seeded order.
        const QStringList before = db.query(row, {step.order}).value(0);
        // Stops the test when the selection fails; otherwise the step would be triggered on the
        // order selected before it.
        ASSERT_NO_FATAL_FAILURE(select(step.order));
        const int focused = board->sg_counsel->currentIndex().row();
        // The right click works out the entries afresh for the order's present status, so the next
        // check proves that a user would be offered this entry now.
        board->sg_counselCellClick(board->boardModel->index(focused, 1), true, QPoint(20, 20));
        ASSERT_TRUE(step.entry->isVisible()) << step.entry->objectName().toStdString();
        popup->hide();
        step.entry->trigger();
        EXPECT_TRUE(boxes.sawMessage(QString::fromUtf8(step.told))) << boxes.shownText().toStdString();
        const QStringList after = db.query(row, {step.order}).value(0);
        ASSERT_EQ(after.size(), columns.size());
        // The first branch that fits a column decides. For the pick-up, pickup_at must equal
        // last_update, the change marks are passed over and every other column must be as before.
        // For the dispatch cancel nothing is dated, so pickup_at falls to the cleared columns and
        // must be empty.
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString& column = columns.at(c);
            if (step.dated && column == QLatin1String(step.dated))
                EXPECT_EQ(after.at(c), stored(step.order, "last_update")) << step.dated;
            else if (step.cleared.contains(column))
                EXPECT_EQ(after.at(c).toStdString(), "") << column.toStdString();
            else if (step.set.first && column == QLatin1String(step.set.first))
                EXPECT_EQ(after.at(c), QString::fromLatin1(step.set.second)) << column.toStdString();
            else if (!changeMarks.contains(column))
                EXPECT_EQ(after.at(c).toStdString(), before.at(c).toStdString()) << column.toStdString();
        }
        EXPECT_EQ(stored(step.order, "status"), QString::fromLatin1(step.status));
        EXPECT_EQ(boardStatus(step.order), QString::fromLatin1(step.status)) << "the board shows the order as it stands";
    }
    // Released from its reservation, the accepted order shows no reservation time.
    EXPECT_EQ(boardValue(reserved, QStringLiteral("예약접수여부")), QStringLiteral("N"));
    // The check above found a value for the same order, so an empty result here means an empty
    // field and not a missing row.
    EXPECT_EQ(boardValue(reserved, QStringLiteral("예약시간")), QString());

    board->filterBar->cb_AA->click();
    board->filterBar->cb_AA->click();
    // Loads the board anew from the server, so the statuses must also hold without the updates
    // each step made to the rows.
    board->rb_SearchClick();
    EXPECT_EQ(boardStatus(orderNo), QStringLiteral("1"));
    EXPECT_EQ(boardStatus(reserved), QStringLiteral("1"));
}

// A pick-up from the popup dates the pick-up: the board's 픽업시간 shows it.
TEST_F(OrderActionsDemo, APickUpFromThePopupShowsItsTime) {
    login("counsel10");
    openBoard();
    const QString orderNo = seededOrderWhere("kind = '2' AND status = '2' AND card_approval IN ('', '0')");
    ASSERT_NO_FATAL_FAILURE(select(orderNo));
    // Goes straight to the action without the popup, so this test covers the dating alone.
    board->actions().proc_ChangeStatus(orderNo, QStringLiteral("13"), QStringLiteral("2"), 1);
    ASSERT_EQ(boardStatus(orderNo), QStringLiteral("13"));
    const int record = board->boardModel->visibleIndexOf(orderNo);
    EXPECT_FALSE(board->boardModel->value(record, BoardModel::field(QStringLiteral("픽업시간"))).isEmpty());
    EXPECT_EQ(stored(orderNo, "pickup_at"), stored(orderNo, "last_update"));
}

// The fare reads as money does everywhere else, and a destination longer than its box shows
// its start, where the place is named, not its tail.
TEST_F(OrderActionsDemo, TheCancelDialogShowsTheFareGroupedAndTheDestinationFromItsStart) {
    openOnWaitingOrder();
    const TORDERINFO order = board->selectedOrderInfo();
    const qint64 fare = order.GoodsPrice.toLongLong() + order.ServiceFee.toLongLong() + order.AgencyFee.toLongLong();
    // Below 1000 no separator is written and the grouping would go untested; 12000 reads as
    // "12,000".
    ASSERT_GE(fare, 1000);
    board->actions().pm_CancelClick(order, 1);
    ASSERT_TRUE(frm_JON15 && frm_JON15->isVisible());
    // The English locale is named so that the expected commas do not depend on the machine's
    // settings.
    EXPECT_EQ(frm_JON15->ed_cancel_area->text(), QLocale(QLocale::English).toString(fare));
    for (QLineEdit* box : {frm_JON15->ed_cancel_custnum, frm_JON15->ed_cancel_custname, frm_JON15->ed_cancel_area2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // An empty box has its cursor at 0 anyway, so the position proves something only when
        // there is text. QLineEdit::setText leaves the cursor at the end, which scrolls a long
        // text to its tail.
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->cursorPosition(), 0) << "the box scrolled to the end of " << box->text().toStdString();
    }
}

TEST_F(OrderActionsDemo, CancelAndWaitStopsAtTheFirstRefusal) {
    const QString orderNo = openOnWaitingOrder();
    board->actions().pm_CancelClick(board->selectedOrderInfo(), 5);
    ASSERT_TRUE(frm_JON15->isVisible());
    // Another desk moved the order meanwhile.
    session.run(QStringLiteral("UPDATE orders SET status = '6' WHERE order_no = ?"), {orderNo});
    // Installed once the dialog is open, so procs holds only what the cancel itself sends.
    NotingSender link(requestSender());
    frm_JON15->proc_CancelOrder();
    // Exactly one request: neither the second change, to waiting, nor a refresh of the board
    // follows a refusal.
    EXPECT_EQ(link.procs, QStringList{kCancelProc});
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("주문의 상태가 이미 바뀌었습니다")))
        << boxes.shownText().toStdString();
    EXPECT_FALSE(boxes.sawMessage(QStringLiteral("취소 되었습니다.")));
    EXPECT_TRUE(frm_JON15->isVisible());
    // The database already holds 6 from the other desk. The board still says 1 because nothing has
    // refreshed it.
    EXPECT_EQ(boardStatus(orderNo), QStringLiteral("1"));
}

TEST_F(OrderActionsDemo, TheReasonArrivesAsTyped) {
    login("branch30");
    openBoard();
    const QString orderNo = seededOrder("1", "1");
    select(orderNo);
    board->actions().pm_CancelClick(board->selectedOrderInfo(), 1);
    EXPECT_TRUE(frm_JON15->RbCheckBox1->isVisible());
    frm_JON15->setReasonIndex(5);
    // The choice is set from code, so the click handler is called by hand to bring the reason box
    // in line with it. This choice leaves the box empty for the user to fill.
    frm_JON15->rg_CancelchoiceClick();
    EXPECT_TRUE(frm_JON15->ed_WhyCancel->text().isEmpty());
    QTest::keyClick(frm_JON15->ed_WhyCancel, Qt::Key_Return);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("취소사유을(를) 입력하세요")));
    // The empty reason is stopped at the dialog, and the order stays as it was.
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("1"));

    // The ampersand, angle brackets and quotes would be altered or cut if any stage of the request
    // treated them as markup or failed to escape them.
    const QString reason = QStringLiteral("A&B <C> \"D\"");
    frm_JON15->ed_WhyCancel->setText(reason);
    QTest::keyClick(frm_JON15->ed_WhyCancel, Qt::Key_Return);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("취소 되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("9"));
    // The typed text goes into cancel_memo, while cancel_reason holds the label of the chosen
    // entry.
    EXPECT_EQ(stored(orderNo, "cancel_memo"), reason);
    EXPECT_EQ(stored(orderNo, "cancel_reason"), QStringLiteral("기타"));
    EXPECT_FALSE(stored(orderNo, "cancel_at").isEmpty());
    EXPECT_EQ(boardStatus(orderNo), QStringLiteral("9"));
}

TEST_F(OrderActionsDemo, CancelAndAddOpensANewOrderTab) {
    login("branch30");
    g_MenuRights[7] = QLatin1Char('1'); // opening an order window
    openBoard();
    const QString orderNo = seededOrder("2", "1");
    select(orderNo);
    board->popup().pm_Counsel->N19->trigger();
    EXPECT_EQ(frm_JON15->LabelCancleTitle->text(), QStringLiteral("  취소+추가접수"));
    // The dialog opens with the reason already chosen and its text filled in, so the cancel can
    // run without any input.
    EXPECT_EQ(frm_JON15->reasonIndex(), 8);
    EXPECT_EQ(frm_JON15->ed_WhyCancel->text(), QStringLiteral("매장변경"));
    frm_JON15->proc_CancelOrder();
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("9"));
    EXPECT_EQ(stored(orderNo, "cancel_reason"), QStringLiteral("매장변경"));
    // The cancel is followed by a new tab for an order, and the grid is usable again although that
    // tab is open.
    ASSERT_EQ(board->cxTabControl1->count(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(board->cxTabControl1->tabText(0).startsWith(QStringLiteral("신규-")));
    EXPECT_TRUE(board->sg_counsel->isEnabled());
}

// What the client hides, the server refuses: a branch user without 20106 sends the cancel itself.
TEST_F(OrderActionsDemo, TheServerRefusesACancelWithoutTheBoardsMenu) {
    // In the stored rights the menu code 020106 is followed by its flag, so the last digit turns
    // from 1 to 0 and the other menus keep theirs. The login helper still grants 20106 on the
    // client, so a refusal can come only from the server.
    session.run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201061', '0201060') "
                               "WHERE user_id = 'branch30'"));
    login("branch30");
    const QString orderNo = seededOrder("2", "1");
    // Sends the request directly, without the dialog or the popup. It carries the status the
    // sender believes the order has, which is the seeded 1.
    const auto cancel = [&] {
        return RunProc(ProcCall(kCancelProc)
                           .set(u"orderNo", orderNo)
                           .set(u"reasonCode", QStringLiteral("03"))
                           .set(u"reasonText", QStringLiteral("고객취소"))
                           .set(u"userId", QStringLiteral("branch30"))
                           .set(u"currentStatus", QStringLiteral("1")));
    };
    ProcResult result = cancel();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.failure.contains(QStringLiteral("020106"))) << result.failure.toStdString();
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("1"));

    // Given back without a new login. The same call then succeeds, so the server goes by the
    // rights stored at the time of the request.
    session.run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201060', '0201061') "
                               "WHERE user_id = 'branch30'"));
    boxes.clear();
    result = cancel();
    EXPECT_TRUE(result.ok) << result.failure.toStdString();
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("9"));
    EXPECT_EQ(stored(orderNo, "cancel_reason"), QStringLiteral("고객취소"));
}

TEST_F(OrderActionsDemo, ForcedDispatchFromThePopupOpensThePickDialog) {
    login("branch30");
    // A local object, so it is gone before TearDown resets the board.
    RiderStatusPanel panel;
    openBoard();
    const QString orderNo = seededOrder("2", "1");
    select(orderNo);
    board->popup().pm_Counsel->pm_Recon->trigger();
    ASSERT_TRUE(frm_COM01 && frm_COM01->isVisible());
    EXPECT_EQ(frm_COM01->Mode, int(Tfrm_COM01::ModeForced));
    EXPECT_EQ(frm_COM01->Tag, 2);
    EXPECT_EQ(frm_COM01->OrderNo, orderNo);
    EXPECT_GT(panel.riderModel->rowCount(), 0);
    // Guards the selection of row 0 below, which needs at least one rider in the list.
    ASSERT_GT(frm_COM01->riderList()->model()->rowCount(), 0) << boxes.shownText().toStdString();
    frm_COM01->stg_WkList_View->setCurrentIndex(frm_COM01->stg_WkList_View->model()->index(0, 0));
    // Confirms the dialog for the rider focused above; with no row selected it would have nobody
    // to dispatch.
    frm_COM01->cxButton1Click();
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("4"));
    EXPECT_EQ(boardStatus(orderNo), QStringLiteral("4"));
}

// An unexpected failure inside the cancel ends it like a refusal: no success, no refresh.
TEST_F(OrderActionsDemo, AFailureInsideTheCancelEndsIt) {
    const QString orderNo = openOnWaitingOrder();
    board->actions().pm_CancelClick(board->selectedOrderInfo(), 0);
    NotingSender link(requestSender());
    link.broken = true;
    frm_JON15->proc_CancelOrder();
    // The request was noted before the link threw, and nothing was sent after it.
    EXPECT_EQ(link.procs, QStringList{kCancelProc});
    ASSERT_FALSE(boxes.shown().isEmpty());
    // The exception's own text reaches the user behind the name of the method that caught it, so
    // it must be caught inside proc_CancelOrder and not travel on into the event loop.
    EXPECT_EQ(boxes.shown().last().message, QStringLiteral("Jon15[proc_CancelOrder]Error : socket gone"));
    EXPECT_EQ(boxes.shown().last().kind, QStringLiteral("E"));
    EXPECT_FALSE(boxes.sawMessage(QStringLiteral("취소 되었습니다.")));
    EXPECT_TRUE(frm_JON15->isVisible());
}

TEST_F(OrderActionsDemo, CashTransfersOfferedByKind) {
    login("branch30");
    openBoard();
    const struct {
        const char* condition;
        QStringList kinds;
    } cases[] = {
        {"kind = '1' AND perf_st_code <> ''", {"7", "6"}},
        {"kind = '2' AND rider_code <> ''", {"3", "4"}},
        {"kind = '3' AND rider_code <> ''", {"5", "4"}},
        // No rider yet: a quick-service order has no party to pay.
        {"kind = '3' AND rider_code = ''", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        boxes.clear();
        select(seededOrderWhere(c.condition));
        board->actions().N44Click(board->selectedOrderInfo());
        ASSERT_TRUE(frm_JON10);
        // Lists compare in order, so the sequence in which the transfers are offered is checked as
        // well.
        EXPECT_EQ(cashMoveKinds(), c.kinds);
        // The dialog exists even when there is nothing to offer; it is then left hidden and the
        // message appears instead.
        EXPECT_EQ(frm_JON10->isVisible(), !c.kinds.isEmpty());
        EXPECT_EQ(boxes.sawMessage(QStringLiteral("캐쉬이동할 대상이 없습니다.")), c.kinds.isEmpty());
        // Without this the last case, which expects a hidden dialog, would find it still open from
        // the case before.
        frm_JON10->hide();
    }
}

// A store user's transfers move the store's own cash: only with 20109.
TEST_F(OrderActionsDemo, AStoreUsersTransfersNeedTheStoreCashRight) {
    login("store21");
    openBoard();
    // Joined through user_stores, so the order was performed by a store that belongs to this user.
    // Which of them is returned does not matter.
    const QString orderNo =
        session.query(QStringLiteral("SELECT order_no FROM orders o JOIN user_stores u ON u.st_code = o.perf_st_code "
                                     "WHERE u.user_id = 'store21' AND o.kind = '1' AND o.order_no LIKE '90%' LIMIT 1"))
            .value(0)
            .value(0);
    select(orderNo);
    board->actions().N44Click(board->selectedOrderInfo());
    EXPECT_EQ(cashMoveKinds(), QStringList({QStringLiteral("8"), QStringLiteral("10")}));
    frm_JON10->hide();
    // The order stays the same and only the right changes, so the right alone accounts for the
    // different outcome. The dialog was hidden first, so that the last check cannot see the
    // earlier one.
    g_MenuRights[menuPositionOf(20109) - 1] = QLatin1Char('0');
    board->actions().N44Click(board->selectedOrderInfo());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("캐쉬이동할 대상이 없습니다.")));
    EXPECT_FALSE(frm_JON10->isVisible());
}

TEST_F(OrderActionsDemo, CustomerTextOnlyWithTheCustomersConsent) {
    const QString orderNo = openOnWaitingOrder();
    const QString tel = stored(orderNo, "cust_tel1");
    session.run(QStringLiteral("UPDATE customers SET sms_yn = 'N' WHERE tel1 = ?"), {tel});
    board->actions().N14Click(board->selectedOrderInfo());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("고객이 문자수신을 원하지 않습니다."))) << boxes.shownText().toStdString();
    // The window may not have been created yet, so the pointer is tested before it is used.
    EXPECT_FALSE(frm_SMS01 && frm_SMS01->isVisible());

    // Changed in the database only, with no new login or board refresh. The next click must go
    // through, so the consent has to be looked up at the time of the click.
    session.run(QStringLiteral("UPDATE customers SET sms_yn = 'Y' WHERE tel1 = ?"), {tel});
    board->actions().N14Click(board->selectedOrderInfo());
    ASSERT_TRUE(frm_SMS01 && frm_SMS01->isVisible()) << boxes.shownText().toStdString();
    EXPECT_EQ(frm_SMS01->SendMode, QStringLiteral("JON03_CUST"));
    EXPECT_EQ(frm_SMS01->SendOrgCode, stored(orderNo, "ord_br_code"));
    // The window shows numbers without dashes: 010-1234-5678 would read 01012345678. remove()
    // changes the string it is called on, so it works on a copy.
    EXPECT_EQ(frm_SMS01->ed_receiver->text(), QString(tel).remove(QLatin1Char('-')));
    EXPECT_EQ(frm_SMS01->ed_send->text(), QString(stored(orderNo, "rep_tel")).remove(QLatin1Char('-')));
    EXPECT_TRUE(frm_SMS01->ed_receiver->isVisible());
}

TEST_F(OrderActionsDemo, TitleResetErasesTheUsersOwnLayout) {
    login("branch30");
    openBoard();
    const char* const own[] = {"Accept_Title", "Accept_Title_Name", "Accept_Title_Size"};
    const char* const storeSide[] = {"Accept_TitleG", "Accept_Title_NameG", "Accept_Title_SizeG"};
    // Plants the same key in the six sections, so that afterwards its absence or presence tells
    // which of them the reset erased.
    for (const char* const* sections : {own, storeSide})
        for (int i = 0; i < 3; ++i)
            ini->WriteString(QString::fromLatin1(sections[i]), QStringLiteral("stale"), QStringLiteral("1"));
    board->popup().pm_ResetClick();
    for (int i = 0; i < 3; ++i) {
        // The key is checked and not the section, because the reset writes the current layout back
        // into a section of the same name. A missing key reads as the empty default.
        EXPECT_TRUE(ini->ReadString(QString::fromLatin1(own[i]), QStringLiteral("stale"), QString()).isEmpty()) << own[i];
        EXPECT_EQ(ini->ReadString(QString::fromLatin1(storeSide[i]), QStringLiteral("stale"), QString()),
                  QStringLiteral("1"))
            << storeSide[i];
    }
    // The current layout is written back.
    EXPECT_TRUE(ini->SectionExists(QStringLiteral("Accept_Title")));
}


// A cancel the link cannot carry names the link's error in the receive-error box.
TEST_F(OrderActionsDemo, ACancelTheLinkCannotCarryNamesTheLinksError) {
    const QString orderNo = openOnWaitingOrder();
    board->actions().pm_CancelClick(board->selectedOrderInfo(), 0);
    // Takes over only after the board and the dialog are open, so the cancel is the first request
    // to be refused.
    RefusingLink link;
    frm_JON15->proc_CancelOrder();
    ASSERT_FALSE(boxes.shown().isEmpty());
    // The number in the box is the 1 from lastLinkFailure and not the zero errorCode that the
    // refused request returned.
    EXPECT_EQ(boxes.shown().last().message,
              kReceiveError + QStringLiteral("1 : The remote host closed the connection"));
    EXPECT_EQ(boxes.shown().last().kind, QStringLiteral("E"));
    EXPECT_FALSE(boxes.sawMessage(QStringLiteral("취소 되었습니다.")));
    EXPECT_TRUE(frm_JON15->isVisible());
    EXPECT_EQ(stored(orderNo, "status"), QStringLiteral("1"));
}

} // namespace
