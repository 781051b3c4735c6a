// The settlement window, its ledger detail and its withdrawal request offscreen on a link whose
// replies the test writes: the checks before anything is sent, the values sent, the dates of a
// detail, and the available amount of a withdrawal.
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/web_settings.h"
#include "core/ui/list_grid.h"
#include "reports/card_sales_page.h"
#include "reports/portal_windows.h"
#include "reports/settle_page.h"
#include "reports/store_picker.h"
#include "reports/tfrm_sel.h"
#include "reports/tfrm_sel20.h"
#include "reports/tfrm_sel21.h"
#include "tests/core/fake_master_server.h"
#include "tests/reports/scripted_sender.h"
#include "tests/riders/demo_branches.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/save_dialog_answer.h"

#include <QDateEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using settle::Grid;

// Builds an accepted reply page from rows of columns. An empty list gives a page that is accepted
// but holds no rows, which the searches report as a failure.
QString rows(const QList<QStringList>& list) {
    QStringList lines;
    // A row of one column is written bare: a separator after it would make a second one.
    for (const QStringList& r : list)
        lines.append(r.size() > 1 ? r.join(S) + S : r.join(S));
    return replyPageText(QStringLiteral("1"), lines);
}

// A branch cash reply row of the date given, 19 columns.
QStringList branchRow(const QString& date, qint64 total = 1000) {
    // All 19 columns start as "0", so the row has its full width and a test need only care about
    // the columns it reads. The date is taken as given, which lets a caller pass a day
    // ("20140105") or a month ("201401").
    QStringList r(19, QStringLiteral("0"));
    r[0] = QStringLiteral("10001");
    r[1] = QStringLiteral("벨모르총판");
    r[2] = QStringLiteral("20001");
    r[3] = QStringLiteral("강남지사");
    r[4] = date;
    r[5] = QStringLiteral("50000");
    r[17] = QString::number(total);
    return r;
}

// Runs each test as a user of branch 20001 with two stores, with the link replaced by a scripted
// sender and message boxes caught by a responder. SetUp does not open the window, because user,
// rights and clock have to be in place before opening, which already reads them.
class SettlementWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        actAsBranchUser(QStringLiteral("20001"));
        // Set after the branch user is in place, because this id is expected as the last value of
        // a withdrawal request.
        changeUser({.id = "branch32"});
        // The store tables outlive a test, so they are emptied before the two rows go in. Their
        // order matters: record 0 of an unfiltered store list is 3000001 and record 1 is 3000002.
        ClearStoreTables();
        AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true), false);
        AddStoreRow(fake_rows::store(QStringLiteral("3000002"), QStringLiteral("강남 분식"), false, true), false);
        setRequestSender(&sender);
    }
    // The window goes while the sender is still installed, and the sender is taken out before the
    // fixture destroys it, so the global pointer does not outlast its object. The clock is shared
    // by the whole process too and would otherwise carry a fixed time into the next test.
    void TearDown() override {
        window.reset();
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
    }
    // On a second call the new window is fully built before the old one is destroyed, because the
    // assignment releases the old object last.
    void open() {
        window = std::make_unique<TfrmSEL>();
        window->show();
    }
    // Store 3000001 is the first row SetUp adds, so the name shown for this user can be checked.
    // Call this before open().
    void actAsStoreUser() {
        changeUser(UserKind::Store, {.store = "3000001"});
    }
    // Menu positions count from one and the characters of the rights string from zero, hence the
    // step back by one. The tests call this before open().
    void setRight(int code, bool on) {
        g_MenuRights[menuPositionOf(code) - 1] = on ? QLatin1Char('1') : QLatin1Char('0');
    }
    SettlePage* page(Grid grid) const { return window->page(grid); }
    // Counts the requests that contain the text anywhere, so it works for a run of sent values as
    // well as for a procedure name.
    int requestsOf(const QString& proc) const {
        int n = 0;
        for (const QString& r : sender.requests)
            n += r.contains(proc);
        return n;
    }
    // Null until a first detail has been opened, which is how the tests tell that a refused detail
    // created no dialog.
    TfrmSEL20* detail() const { return window->detailDialog(); }
    TfrmSEL21* withdrawal() const { return window->withdrawalDialog(); }

    // Members are destroyed from last to first, so the window would go before the sender and the
    // box responder even without the reset in TearDown.
    ScriptedSender sender;
    BoxResponder boxes;
    std::unique_ptr<TfrmSEL> window;
};

// Follows a branch user from opening to the preset menu: which tabs are visible, which dates stand
// in them, and which tab a preset changes.
TEST_F(SettlementWindowTest, ABranchUserSeesTheCashTabsWithTheOwnBranchAndLastWeek) {
    FixedClock clock(QDateTime(QDate(2014, 3, 10), QTime(8, 30)));
    open();
    EXPECT_FALSE(window->pages()->isTabVisible(window->pages()->indexOf(page(Grid::StoreSell)->pane())));
    EXPECT_EQ(window->currentPane(), page(Grid::BranchCash)->pane());
    SettlePage* branch = page(Grid::BranchCash);
    EXPECT_EQ(branch->cboBrName->currentText(), QStringLiteral("강남지사"));
    // The list has no entry for all branches, so a branch user cannot widen the search beyond the
    // own branch.
    EXPECT_EQ(branch->cboBrName->findText(QStringLiteral("전체")), -1);
    // Before 09:00 the business day is still the 9th.
    EXPECT_EQ(branch->dtpFrom->date(), QDate(2014, 3, 2));
    // The default range ends on the business day and starts seven days earlier: 9 March back to 2
    // March.
    EXPECT_EQ(branch->dtpTo->date(), QDate(2014, 3, 9));
    EXPECT_EQ(branch->cboFromYear->currentText(), QStringLiteral("2014"));
    EXPECT_EQ(branch->cboToMonth->currentText(), QStringLiteral("03"));
    // The last to-year of the store sales is an empty entry. It can be chosen, so the month check
    // has to refuse it.
    EXPECT_EQ(page(Grid::StoreSell)->cboToYear->itemText(page(Grid::StoreSell)->cboToYear->count() - 1), QString());
    EXPECT_TRUE(sender.requests.isEmpty()) << "nothing is searched for a branch user on opening";

    // The presets work on the date pair of the tab shown.
    const struct {
        // The tag is a choice and not always a number of days. 31 goes back one calendar month,
        // from 9 March to 9 February, where 31 days would reach 6 February. 35 takes the whole
        // month from 1 to 31 March, and 0 runs from the business day to the day after.
        int tag;
        QDate from, to;
    } presets[] = {{0, {2014, 3, 9}, {2014, 3, 10}},
                   {1, {2014, 3, 8}, {2014, 3, 9}},
                   {7, {2014, 3, 2}, {2014, 3, 9}},
                   {31, {2014, 2, 9}, {2014, 3, 9}},
                   {35, {2014, 3, 1}, {2014, 3, 31}}};
    // The preset goes to the current tab, so the tab has to be switched before the menu call.
    window->pages()->setCurrentWidget(page(Grid::StoreCash)->pane());
    for (const auto& p : presets) {
        window->MenuItem1Click(p.tag);
        EXPECT_EQ(page(Grid::StoreCash)->dtpFrom->date(), p.from) << p.tag;
        EXPECT_EQ(page(Grid::StoreCash)->dtpTo->date(), p.to) << p.tag;
    }
    EXPECT_EQ(branch->dtpFrom->date(), QDate(2014, 3, 2)) << "another tab's dates stay";
}

TEST_F(SettlementWindowTest, AStoreUserWithoutTheDailySalesRightIsToldOnOpening) {
    actAsStoreUser();
    // Taken away before open(), because the window checks this right and starts its searches while
    // opening.
    setRight(80101, false);
    // Answers the store cash search, which a store user's window sends by itself on opening.
    sender.replies = {rows({})};
    open();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("일별 매출 조회권한이 없습니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(requestsOf(QStringLiteral("SP_CSC_0707_GET_ST_SELL_DAILY")), 0);
    EXPECT_EQ(page(Grid::StoreSell)->edtStoreName->text(), QStringLiteral("강남 한식당"));
    // Store cash has its own right check: its search went out for the first store.
    EXPECT_EQ(requestsOf(QStringLiteral("10001") + S + QStringLiteral("20001") + S + QStringLiteral("3000001") + S), 1);
    // The missing right stops the search but does not hide the tab.
    EXPECT_TRUE(window->pages()->isTabVisible(window->pages()->indexOf(page(Grid::StoreSell)->pane())));
    EXPECT_FALSE(window->pages()->isTabVisible(window->pages()->indexOf(page(Grid::BranchCash)->pane())));
}

// Walks through the searches in one window: first the choices that are refused, then the values of
// a day search and a month search, then an empty reply.
TEST_F(SettlementWindowTest, SearchesCheckTheirChoicesAndSendThePeriodAsTyped) {
    open();
    SettlePage* sell = page(Grid::StoreSell);
    SettlePage* branch = page(Grid::BranchCash);
    SettlePage* store = page(Grid::StoreCash);

    // A store tab without a chosen store, then the empty to-year of the store sales.
    store->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("가맹점은 반드시 선택해야 합니다.")));
    // Both stores must be listed here, or the single row after filtering would prove nothing.
    ASSERT_EQ(sell->stores()->grid()->model()->recordCount(), 2);
    sell->stores()->choose(0);
    // Enter in the filter narrows the list and empties the choice.
    sell->edtStoreFilter->setText(QStringLiteral(" 분식 "));
    QTest::keyClick(sell->edtStoreFilter, Qt::Key_Return);
    ASSERT_EQ(sell->stores()->grid()->model()->recordCount(), 1);
    EXPECT_EQ(sell->chosenStoreCode(), QString());
    // Record numbers refer to the filtered list, so 0 is now 3000002 although it was 3000001
    // before.
    sell->stores()->choose(0);
    EXPECT_EQ(sell->chosenStoreCode(), QStringLiteral("3000002"));
    sell->radMonth->setChecked(true);
    EXPECT_TRUE(sell->pnlMonth->isVisibleTo(sell));
    EXPECT_FALSE(sell->pnlDay->isVisibleTo(sell));
    // Picks the empty year at the end of the list. A store is chosen by now, so the month check is
    // what refuses the search.
    sell->cboToYear->setCurrentIndex(sell->cboToYear->count() - 1);
    sell->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("조회월이 잘못되었습니다.")));
    // Covers both refused clicks so far: neither the missing store nor the empty year let a
    // request out.
    EXPECT_TRUE(sender.requests.isEmpty());

    // From after to goes out as typed; months go out as "yyyymm".
    sender.replies = {rows({branchRow(QStringLiteral("20140110")), {QStringLiteral("x")}})};
    // The range is reversed on purpose. The search passes it on as it stands and does not swap or
    // refuse it, unlike the ledger detail.
    branch->dtpFrom->setDate(QDate(2014, 1, 10));
    branch->dtpTo->setDate(QDate(2014, 1, 1));
    branch->btnSearch->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY(?,?,?,?,?,?,?,?)")));
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("10001") + S + "20001" + S + "20140110" + S + "20140101" + S));
    EXPECT_EQ(branch->pane()->model()->recordCount(), 1) << "a row of one column adds nothing";
    // The day arrives as "20140110" and is shown with dashes.
    EXPECT_EQ(branch->pane()->model()->value(0, 2), QStringLiteral("2014-01-10"));

    branch->radMonth->setChecked(true);
    EXPECT_FALSE(branch->btnDetail->isVisibleTo(branch)) << "no detail of a month";
    // The from-month alone is changed; year and month come from two boxes and are joined into
    // "201312" for the request.
    branch->cboFromYear->setCurrentText(QStringLiteral("2013"));
    branch->cboFromMonth->setCurrentText(QStringLiteral("12"));
    branch->btnSearch->click();
    EXPECT_TRUE(sender.requests.last().contains(QStringLiteral("SP_CSC_0702_GET_BR_CASH_MONTH")));
    EXPECT_TRUE(sender.requests.last().contains(S + QStringLiteral("201312") + S));
    branch->radDay->setChecked(true);
    EXPECT_TRUE(branch->btnDetail->isVisibleTo(branch));

    // An empty reply: the tab's own failure text.
    sender.replies = {rows({})};
    // Shown messages pile up in the responder, so they are cleared to make sure that the text
    // checked next comes from this search.
    boxes.clear();
    branch->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("지사 캐쉬를 불러오는데 실패하였습니다.\r\n")));
}

TEST_F(SettlementWindowTest, TheRightsHideTheDetailWithdrawalAndExcelButtons) {
    // These two rights take away the detail, withdrawal and Excel buttons of branch cash and the
    // Excel button of store cash. The detail button of store cash stays, so it does not depend on
    // them.
    setRight(90201, false);
    setRight(90202, false);
    open();
    SettlePage* branch = page(Grid::BranchCash);
    EXPECT_FALSE(branch->btnDetail->isVisibleTo(branch));
    EXPECT_FALSE(branch->btnReqMoney->isVisibleTo(branch));
    EXPECT_FALSE(branch->btnExcel->isVisibleTo(branch));
    EXPECT_FALSE(page(Grid::StoreCash)->btnExcel->isVisibleTo(page(Grid::StoreCash)));
    EXPECT_TRUE(page(Grid::StoreCash)->btnDetail->isVisibleTo(page(Grid::StoreCash)));
    // Going to month and back runs the code that shows the detail button for days. It must ask for
    // the right again, or the switch would bring a refused button back.
    branch->radMonth->setChecked(true);
    branch->radDay->setChecked(true);
    EXPECT_FALSE(branch->btnDetail->isVisibleTo(branch)) << "the day choice keeps a refused detail hidden";

    // A double click without the right opens nothing.
    sender.replies = {rows({branchRow(QStringLiteral("20140105"))})};
    branch->btnSearch->click();
    // The search above is allowed and has left its own request, which must not count as one sent
    // by the double click.
    sender.requests.clear();
    // Activating the row reaches the detail without its button, so hiding the button is not enough
    // and the right has to be checked on this path too.
    emit branch->pane()->grid()->activated(0);
    EXPECT_EQ(detail(), nullptr);
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(SettlementWindowTest, ALedgerDetailOpensOnADayRowOrOnTheBusinessDay) {
    open();
    SettlePage* branch = page(Grid::BranchCash);
    // One reply holds a daily and a monthly row, so the record number alone decides which kind the
    // detail is asked for.
    sender.replies = {rows({branchRow(QStringLiteral("20140105")), branchRow(QStringLiteral("201401"))})};
    branch->btnSearch->click();
    ASSERT_EQ(branch->pane()->model()->recordCount(), 2);

    sender.requests.clear();
    // Called directly with record 1, whose date "201401" has no day to open on.
    window->proc_BranchCashDetail(1);
    EXPECT_EQ(detail(), nullptr) << "a monthly row opens nothing";
    EXPECT_TRUE(sender.requests.isEmpty());

    sender.replies = {rows({})};
    // Record 0 is 5 January, so the detail asks for that day up to 6 January.
    emit branch->pane()->grid()->activated(0);
    ASSERT_NE(detail(), nullptr);
    EXPECT_TRUE(detail()->isVisible());
    // A branch ledger has no store to pick, so the store panel is hidden and the second column is
    // headed with the branch name.
    EXPECT_FALSE(detail()->pnlStore->isVisibleTo(detail()));
    EXPECT_EQ(detail()->ledger()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("지사명"));
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("SP_CSC_0703_V_20131004(?,?,?,?,?,?,?,?,?)")));
    // The sequence number to continue from stands between the two dates. It is "0" for a first
    // portion.
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("10001") + S + "20001" + S + "20140105" + S + "0" + S +
                                            "20140106" + S));

    // Without a row: the business day of the clock.
    const struct {
        // Half an hour on either side of the change is enough: at 08:30 on 10 February the detail
        // still opens on the 9th, at 09:00 on the 10th.
        QTime at;
        const char* values;
    } now[] = {{QTime(8, 30), "20140209│0│20140210│"}, {QTime(9, 0), "20140210│0│20140211│"}};
    for (const auto& c : now) {
        FixedClock clock(QDateTime(QDate(2014, 2, 10), c.at));
        sender.requests.clear();
        // A row of -1 stands for no row chosen, so the dates come from the clock and not from the
        // grid.
        window->proc_BranchCashDetail(-1);
        ASSERT_EQ(sender.requests.size(), 1);
        EXPECT_TRUE(sender.requests[0].contains(QString::fromUtf8(c.values))) << c.at.toString().toStdString();
    }
}

TEST_F(SettlementWindowTest, TheLedgerDetailChecksItsSpanDatesAndStore) {
    open();
    sender.replies = {rows({})};
    // Without a row the dialog opens with dates of its own; the loop below overwrites them before
    // each search.
    window->proc_BranchCashDetail(-1);
    TfrmSEL20* d = detail();
    ASSERT_NE(d, nullptr);
    const struct {
        QDate from, to;
        const char* refusal;   // nullptr: sent
    } spans[] = {
        {{2014, 1, 1}, {2014, 1, 8}, nullptr},
        {{2014, 1, 1}, {2014, 1, 9}, "상세조회는 기간은 최대 7일 입니다."},
        {{2014, 1, 2}, {2014, 1, 1}, "캐쉬상세정보 조회일이 잘못되었습니다."},
        {{2014, 1, 1}, {2014, 1, 1}, nullptr},
    };
    for (const auto& s : spans) {
        d->dtpFrom->setDate(s.from);
        d->dtpTo->setDate(s.to);
        // Requests and messages of the round before are dropped, because a leftover of either
        // would make the next check pass or fail wrongly.
        sender.requests.clear();
        boxes.clear();
        d->btnStoreCash->click();
        if (s.refusal) {
            EXPECT_TRUE(boxes.sawMessage(QString::fromUtf8(s.refusal))) << boxes.shownText().toStdString();
            EXPECT_TRUE(sender.requests.isEmpty());
        } else {
            // Stops the test when nothing was sent, since reading the first request of an empty
            // list would crash.
            ASSERT_EQ(sender.requests.size(), 1) << boxes.shownText().toStdString();
            EXPECT_TRUE(sender.requests[0].contains(s.from.toString("yyyyMMdd") + S + "0" + S + s.to.toString("yyyyMMdd")));
        }
    }

    // A store ledger with an empty store list and no store: nothing sent, nothing said.
    d->setKind(QStringLiteral("STORE"));
    // No store in the tables belongs to branch 20009, so the list stays empty. Branch 20001,
    // filled in further down, has the two stores from SetUp.
    d->proc_StoreListFill(QStringLiteral("20009"));
    sender.requests.clear();
    boxes.clear();
    d->btnStoreCash->click();
    EXPECT_TRUE(sender.requests.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    // With stores to choose from, the dialog says so.
    d->proc_StoreListFill(QStringLiteral("20001"));
    // Two stores are listed now but none is chosen, which is the case the message is for.
    d->btnStoreCash->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택된 가맹점이 없습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(SettlementWindowTest, TheLedgerDetailAppendsAfterTheLastSequenceNumber) {
    open();
    QList<QStringList> portion;
    // The first column is the sequence number, here 700 to 702. The dialog has to remember the
    // last one to ask for the following portion.
    for (int i = 0; i < 3; ++i)
        portion.append({QString::number(700 + i), QStringLiteral("강남지사"), QStringLiteral("2014-01-05 10:00:00"),
                        QStringLiteral("충전"), QStringLiteral("topup"), QStringLiteral("12345"),
                        QStringLiteral("x"), QStringLiteral("메모"), QString(), QStringLiteral("branch32")});
    // Set before the detail is opened, because opening it already sends the first search.
    sender.replies = {rows(portion)};
    window->proc_BranchCashDetail(-1);
    TfrmSEL20* d = detail();
    ASSERT_EQ(d->ledger()->model()->recordCount(), 3);
    const ListGridModel* m = d->ledger()->model();
    // The first column shown is a running number from 1. The sequence number received is kept in a
    // raw column, where record 2 still has 702.
    EXPECT_EQ(m->value(2, 0), QStringLiteral("3"));
    EXPECT_EQ(m->value(0, 4), QStringLiteral("12,345"));
    EXPECT_EQ(m->value(0, 5), QStringLiteral("0")) << "a balance that is no number";
    EXPECT_EQ(m->value(2, m->rawColumn(0)), QStringLiteral("702"));

    // The next portion ends at a row without columns; the running number goes on.
    QList<QStringList> next = portion.mid(0, 2);
    // Leaves one real row, 705, followed by a row that has a single empty column and marks the end
    // of the data.
    next[0][0] = QStringLiteral("705");
    next[1] = {QString()};
    sender.replies = {rows(next)};
    sender.requests.clear();
    boxes.clear();
    d->btnStoreSellDetail->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests[0].contains(S + QStringLiteral("702") + S)) << "the last sequence number received";
    // The three rows stay and one is added; the closing row adds nothing and brings up the message
    // instead.
    EXPECT_EQ(m->recordCount(), 4);
    EXPECT_EQ(m->value(3, 0), QStringLiteral("4"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("더이상 상세정보가 없습니다.")));
    // The offset moves on to the last real row even though the data ended in the same portion.
    EXPECT_EQ(d->DetailOffset, QStringLiteral("705"));

    // A new search starts again from "0".
    sender.replies = {rows(portion)};
    sender.requests.clear();
    d->btnStoreCash->click();
    // Going back to "0" comes with emptying the list: the same three rows arrive again and the
    // count is 3, not 7.
    EXPECT_TRUE(sender.requests[0].contains(S + QStringLiteral("0") + S));
    EXPECT_EQ(m->recordCount(), 3);
}

// Bank code, account, holder, cash, deduction.
QStringList bankRow(const char* bank, const char* holder, const char* cash, const char* deduction) {
    // The account number is fixed, because the withdrawal request is expected to repeat it
    // unchanged.
    return {QString::fromUtf8(bank), QStringLiteral("110-222-333333"), QString::fromUtf8(holder),
            QString::fromUtf8(cash), QString::fromUtf8(deduction)};
}

TEST_F(SettlementWindowTest, TheWithdrawalShowsTheAvailableAmountAndChecksTheRequest) {
    // At 22:00 the nightly pause has not begun, so a click gets as far as the checks of the
    // amount.
    FixedClock clock(QDateTime(QDate(2014, 3, 10), QTime(22, 0)));
    // The two tables belong together by position: a name is found at the place where its code
    // stands, so both entries need the same index.
    g_BankCodes[3] = QStringLiteral("004");
    g_BankNames[3] = QStringLiteral("국민은행");
    open();
    const QString accountRefused = QStringLiteral("출금금액은 출금가능금액보다 작아야합니다.");
    const QString minimum = QStringLiteral("출금금액은 2000원 보다 같거나 커야합니다.");
    const struct {
        const char* name;
        QStringList reply;
        // Cash less deduction, as long as both together are not negative. 50000 and 70000 add up
        // to 120000, so the result is -20000; -10000 and 5000 add up to -5000, so it is 0.
        qint64 available;
        const char* amount;
        QString refusal;   // empty: sent
    } cases[] = {
        {"the sum is positive", bankRow("004", "벨모르", "50000", "70000"), -20000, "10000", accountRefused},
        {"the sum is negative", bankRow("004", "벨모르", "-10000", "5000"), 0, "2000", accountRefused},
        {"below the minimum", bankRow("004", "벨모르", "12000", "8000"), 4000, "1999", minimum},
        {"not below the available amount", bankRow("004", "벨모르", "10000", "8000"), 2000, "2000", accountRefused},
        {"below the available amount", bankRow("004", "벨모르", "10001", "8000"), 2001, "2000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The button first asks for the bank data, and this reply fills the dialog. The reply to
        // the withdrawal itself is set further down, after the dialog is open.
        sender.replies = {rows({c.reply})};
        window->btnBranchReqMoneyClick();
        TfrmSEL21* w = withdrawal();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->availableAmount(), c.available);
        EXPECT_EQ(w->edtBankName->text(), QStringLiteral("국민은행"));
        EXPECT_EQ(w->edtBrName->text(), QStringLiteral("강남지사"));
        // The last two cases enter the same 2000 against 2000 and 2001: an amount equal to the
        // available sum is refused, and one won more lets it through.
        w->edtReqBankOutMoney->setText(QString::fromUtf8(c.amount));
        sender.replies = {rows({{QStringLiteral("1")}})};
        sender.requests.clear();
        boxes.clear();
        w->btnInsMod->click();
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(boxes.sawMessage(c.refusal)) << boxes.shownText().toStdString();
            EXPECT_TRUE(sender.requests.isEmpty());
            continue;
        }
        ASSERT_EQ(sender.requests.size(), 1);
        // The values are compared as one run, so their order and the empty places between them
        // count as well. The amount has no thousands separator, and the user id comes last.
        EXPECT_TRUE(sender.requests[0].contains(
            QStringLiteral("1") + S + S + "10001" + S + "20001" + S + S + S + "2000" + S + "004" + S +
            "110-222-333333" + S + "벨모르" + S + S + "branch32" + S));
        EXPECT_TRUE(boxes.sawMessage(
            QStringLiteral("정상적으로 출금요청 되었습니다.\r\n송금완료시까지 약 5분정도 소요됩니다.")));
        // A request that succeeds closes the dialog, while the refused cases above leave it to the
        // next round to fill it again.
        EXPECT_FALSE(w->isVisible());
    }

    // An unknown bank leaves the name empty and still sends its code.
    sender.replies = {rows({bankRow("777", "벨모르", "90000", "0")})};
    window->btnBranchReqMoneyClick();
    TfrmSEL21* w = withdrawal();
    // The round before showed a bank name in this field, so the empty text also proves that an old
    // name is not left standing.
    EXPECT_EQ(w->edtBankName->text(), QString());
    w->edtReqBankOutMoney->setText(QStringLiteral("10000"));
    // The field adds separators as soon as the text is set; they have to come out again, because
    // the request below carries plain "10000".
    EXPECT_EQ(w->edtReqBankOutMoney->text(), QStringLiteral("10,000"));
    sender.replies = {rows({{QStringLiteral("1")}})};
    sender.requests.clear();
    w->btnInsMod->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests[0].contains(S + QStringLiteral("10000") + S + "777" + S));

    // An empty holder keeps the dialog closed.
    sender.replies = {rows({bankRow("004", "", "90000", "0")})};
    boxes.clear();
    window->btnBranchReqMoneyClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("출금예금주정보가 없습니다.")));
    // The dialog from the earlier rounds still exists, so the check is that it is hidden, not that
    // it is null.
    EXPECT_FALSE(withdrawal()->isVisible());
}

TEST_F(SettlementWindowTest, TheWithdrawalPausesAtNightAndRefusesNegativeAmounts) {
    open();
    sender.replies = {rows({bankRow("004", "벨모르", "90000", "0")})};
    const struct {
        QTime at;
        bool paused;
    } times[] = {{QTime(22, 59, 59), false}, {QTime(23, 0), true}, {QTime(0, 30), true},
                 {QTime(0, 59, 59), true},   {QTime(1, 0), false}};
    // Each round opens the dialog anew, because a request that goes through closes it. The amount
    // of 10000 is well below the 90000 available, so the hour alone decides.
    for (const auto& t : times) {
        FixedClock clock(QDateTime(QDate(2014, 3, 10), t.at));
        sender.replies = {rows({bankRow("004", "벨모르", "90000", "0")})};
        window->btnBranchReqMoneyClick();
        withdrawal()->edtReqBankOutMoney->setText(QStringLiteral("10000"));
        sender.replies = {rows({{QStringLiteral("1")}})};
        sender.requests.clear();
        boxes.clear();
        withdrawal()->btnInsMod->click();
        // Compares the message with the expected pause in both directions: it must appear inside
        // the pause and must not appear outside it.
        EXPECT_EQ(boxes.sawMessage(QStringLiteral(
                      "23시00분부터 01시00분까지는\r\n은행 내부업무로 인해\r\n출금요청이 제한됩니다.")),
                  t.paused)
            << t.at.toString().toStdString();
        EXPECT_EQ(sender.requests.size(), t.paused ? 0 : 1);
    }

    window->btnBranchReqMoneyClick();
    QLineEdit* amount = withdrawal()->edtReqBankOutMoney;
    boxes.clear();
    // The check runs on the change of the text itself, with no click on the request button, and
    // puts the field back to "0".
    amount->setText(QStringLiteral("-5000"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("0보다 작은값은 입력할 수 없습니다.")));
    EXPECT_EQ(amount->text(), QStringLiteral("0"));
    // The limit counts digits and not characters: nine digits are cut to 1234567, and the two
    // separators are added on top.
    amount->setText(QStringLiteral("123456789"));
    EXPECT_EQ(amount->text(), QStringLiteral("1,234,567")) << "seven digits at most";
}

TEST_F(SettlementWindowTest, ExcelSavesUnderTheBranchName) {
    // Declared first so that the directory is still there when the file is saved and checked, and
    // is removed at the end of the test.
    QTemporaryDir dir;
    open();
    SettlePage* branch = page(Grid::BranchCash);
    sender.replies = {rows({branchRow(QStringLiteral("20140105"))})};
    branch->btnSearch->click();
    // Answers the file dialog with a path in the temporary directory. The name the window proposes
    // is recorded apart from it, so both can be checked.
    SaveDialogAnswer save(dir.filePath(QStringLiteral("cash.xls")));
    branch->btnExcel->click();
    EXPECT_EQ(save.offered(), QStringLiteral("강남지사 지사 캐쉬.xls"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("cash.xls"))));
}

// The menu position whose right shows the card-sales tab to a branch.
constexpr int kCardSalesTabPosition = 78;

// A deposits reply row of a day: approved, fees, due, paid, count, not paid.
QStringList depositRow(const QString& day, const QString& approved = QStringLiteral("1000")) {
    // The default amounts fit together: 1000 less 22 is 978, and less the 500 paid leaves 478.
    // Passing another approved amount changes that column alone.
    return {day, approved, "22", "978", "500", "3", "478"};
}

// Takes the card sales page through a missing store, a good search and several failures, and
// checks that the grid and the store code shown with it change together.
TEST_F(SettlementWindowTest, TheCardSalesSearchChecksTheStoreFirstAndCollectsItsFailures) {
    open();
    CardSalesPage* card = window->cardSales();
    ASSERT_EQ(card->stores()->grid()->model()->recordCount(), 2) << "the stores of the hidden branch code";
    card->btnSearch->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("가맹점이 선택되지 않았습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());

    // A double-clicked store is chosen and searched; amounts are whole won, column 5 unused.
    sender.replies = {rows({{"2014-03-01", "120000.4", "2640", "117360", "100000", "99", "17360.6"}, {"x"}})};
    card->dtpFrom->setDate(QDate(2014, 3, 1));
    card->dtpTo->setDate(QDate(2014, 3, 7));
    boxes.clear();
    // No store was chosen before this, so the activated row has to set the choice first and search
    // afterwards. Record 1 is 3000002.
    emit card->stores()->grid()->activated(1);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY(?,?,?,?,?,?,?)")));
    EXPECT_TRUE(sender.requests[0].contains(QStringLiteral("3000002") + S + "20140301" + S + "20140307" + S));
    const ListGridModel* m = card->pane()->model();
    ASSERT_EQ(m->recordCount(), 1) << "a row of one column adds nothing";
    EXPECT_EQ(m->value(0, m->column(0)), QStringLiteral("2014-03-01"));
    EXPECT_EQ(m->value(0, m->column(1)), QStringLiteral("120000"));
    // Shown column 5 takes reply column 6, since the count "99" before it is skipped. 17360.6
    // rounds up to 17361, while 120000.4 above rounds down.
    EXPECT_EQ(m->value(0, m->column(5)), QStringLiteral("17361"));
    // Names the store whose rows are in the grid, which is not the same as the store chosen in the
    // list: a failed search empties this code although the choice remains.
    EXPECT_EQ(card->shownStoreCode(), QStringLiteral("3000002"));
    EXPECT_TRUE(boxes.shown().isEmpty());

    struct Case {
        const char* what;
        // The replies are used in order. Two of them in one case mean that a single click goes
        // through both failures and still ends in one box.
        QStringList replies;
        QString shown;   // the one box at the end; none when empty
    };
    const Case cases[] = {
        {"a page that does not parse, then a refused one: the later failure",
         {QStringLiteral("<broken"), replyPageText(QStringLiteral("0"), {}, QStringLiteral("점검중"))},
         QStringLiteral("0 : 점검중")},
        {"no rows", {rows({})}, QStringLiteral("대출내역이 없거나 가져오는데 실패하였습니다.")},
    };
    for (const Case& c : cases) {
        boxes.clear();
        sender.replies = c.replies;
        card->btnSearch->click();
        ASSERT_EQ(boxes.shown().size(), 1) << c.what;
        EXPECT_TRUE(boxes.sawMessage(c.shown)) << c.what << ": " << boxes.shownText().toStdString();
        EXPECT_EQ(card->shownStoreCode(), QString()) << c.what;
        // The first case starts with the row of the good search in the grid, so a failed search is
        // seen to clear old rows and not just to add none.
        EXPECT_EQ(m->recordCount(), 0) << c.what;
    }
    // A request the link refuses empties the grid and says nothing.
    sender.replies = {rows({depositRow("2014-03-02")})};
    card->btnSearch->click();
    // Puts a row back first; without it the empty grid after the refused request would prove
    // nothing.
    ASSERT_EQ(m->recordCount(), 1);
    boxes.clear();
    sender.open = false;
    card->btnSearch->click();
    EXPECT_EQ(m->recordCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(card->shownStoreCode(), QString());
}

TEST_F(SettlementWindowTest, CardSalesRowsCarryOneMarkAndTheirTabTakesThePresets) {
    FixedClock clock(QDateTime(QDate(2014, 3, 10), QTime(12, 0)));
    // Set before open(), because the tab is shown or hidden by this right. The position counts
    // from one, as in setRight.
    g_MenuRights[kCardSalesTabPosition - 1] = QLatin1Char('1');
    open();
    CardSalesPage* card = window->cardSales();
    card->stores()->choose(0);
    QList<QStringList> days;
    // Six days give the rows 0 to 5, enough for the clicks on rows 2 and 5 below.
    for (int d = 1; d <= 6; ++d)
        days.append(depositRow(QStringLiteral("2014-03-0%1").arg(d)));
    sender.replies = {rows(days)};
    card->btnSearch->click();
    // Brings the tab to the front for the mouse clicks and for the preset at the end, which goes
    // to the tab shown.
    window->pages()->setCurrentWidget(card->pane());
    ASSERT_EQ(window->currentPane(), card->pane());
    const ListGridModel* m = card->pane()->model();
    ASSERT_EQ(m->recordCount(), 6);
    QTableView* view = card->pane()->grdList;
    // Clicking row 5 moves the mark away from row 2, and the second click on row 5 leaves it there
    // instead of taking it off.
    for (int row : {2, 5, 5})
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(row, 0)).center());
    EXPECT_EQ(card->markedCardRow(), 5);
    EXPECT_EQ(m->checkedRecords(), QList<int>{5});
    card->btnSearch->click();
    // The mark is a row number, so it must not survive a search that replaces the rows it pointed
    // to.
    EXPECT_EQ(card->markedCardRow(), -1);
    EXPECT_TRUE(m->checkedRecords().isEmpty());

    // The preset menu sets the dates of the tab shown, and only those.
    const QDate branchFrom = page(Grid::BranchCash)->dtpFrom->date();
    window->MenuItem1Click(7);
    // At noon the business day is the 10th itself, so a week back starts on 3 March.
    EXPECT_EQ(card->dtpFrom->date(), QDate(2014, 3, 3));
    EXPECT_EQ(card->dtpTo->date(), QDate(2014, 3, 10));
    EXPECT_EQ(page(Grid::BranchCash)->dtpFrom->date(), branchFrom);
}

// Portal windows as plain widgets: a browser cannot start in the tests.
struct PortalStandIn {
    // The maker holds a pointer to this object, so the object has to stay alive for as long as the
    // maker is installed; the destructor takes it out.
    PortalStandIn() {
        SetPortalWindowMaker([this](const QUrl& address) -> QWidget* {
            // Recorded before the failure is decided, so an attempt that yields no window is
            // listed too.
            addresses.append(address);
            if (fail)
                return nullptr;
            auto* window = new QWidget;
            // Closing such a window also deletes it, and that is what empties the pointers kept to
            // it.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            made.append(window);
            return window;
        });
    }
    // Runs even when an assertion ends the test early, so neither the maker nor the environment
    // variable reaches the next test. Windows already closed have become null, and deleting null
    // does nothing.
    ~PortalStandIn() {
        SetPortalWindowMaker({});
        for (QPointer<QWidget>& window : made)
            delete window.data();
        qunsetenv("VELMOR_PORTAL_KSNET");
    }
    QList<QUrl> addresses;
    // Guarded pointers, because a window may be deleted by its own closing before the destructor
    // gets to it.
    QList<QPointer<QWidget>> made;
    bool fail = false;
};

TEST_F(SettlementWindowTest, APortalButtonKeepsOneBrowserWindowWhileItIsOpen) {
    PortalStandIn portals;
    open();
    SettlePage* cash = page(Grid::StoreCash);
    // The branch cash tab does not show this button, so the test works on the store cash tab.
    EXPECT_FALSE(page(Grid::BranchCash)->btnCardCertain->isVisibleTo(page(Grid::BranchCash)));
    cash->btnCardCertain->click();
    QPointer<QWidget> first = g_PortalWindows[size_t(Portal::CardSales)];
    ASSERT_TRUE(first);
    cash->btnCardCertain->click();
    // Two clicks have asked for one address, so the second click found the window still open and
    // used it again.
    EXPECT_EQ(portals.addresses, QList<QUrl>{QUrl(WebBaseUrl() + "portal/card_sales.html")}) << "raised, not opened";
    EXPECT_EQ(g_PortalWindows[size_t(Portal::CardSales)], first);

    // Closed by the user: the next click opens a new one.
    first->close();
    // Closing only schedules the deletion. No event loop runs here, so the pending delete has to
    // be carried out by hand before the kept pointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first);
    cash->btnCardCertain->click();
    EXPECT_EQ(portals.addresses.size(), 2);
    EXPECT_TRUE(g_PortalWindows[size_t(Portal::CardSales)]);

    // Each button its own window; the environment names the address.
    qputenv("VELMOR_PORTAL_KSNET", "http://127.0.0.1:9/ksnet");
    // The address for KsNet was put into the environment after the window was opened, so it has to
    // be read at the click. It replaces the whole address, while Koces still gets the usual base.
    cash->btnCardCertainKoces->click();
    cash->ButtonCardCertainKsNet->click();
    ASSERT_EQ(portals.addresses.size(), 4);
    EXPECT_EQ(portals.addresses[2], QUrl(WebBaseUrl() + "portal/koces.html"));
    EXPECT_EQ(portals.addresses[3], QUrl("http://127.0.0.1:9/ksnet"));
    EXPECT_NE(g_PortalWindows[size_t(Portal::Koces)], g_PortalWindows[size_t(Portal::KsNet)]);

    // A new settlement window forgets them; a browser that fails keeps nothing.
    open();
    // The table is global and would otherwise still hold the windows opened from the settlement
    // window before.
    for (const QPointer<QWidget>& kept : g_PortalWindows)
        EXPECT_FALSE(kept);
    // From here on the maker returns null, which stands for a browser that does not start.
    portals.fail = true;
    boxes.clear();
    window->page(Grid::StoreCash)->ButtonCardCertainKsNet->click();
    // Just the beginning is compared: it names the handler, and the error text after it is left
    // open.
    EXPECT_TRUE(boxes.shownText().startsWith(QStringLiteral("SEL[ButtonCardCertainKsNetClick]Error: ")))
        << boxes.shownText().toStdString();
    // Nothing may be kept after a failure, or the next click would take the portal for open and
    // not try again.
    EXPECT_FALSE(g_PortalWindows[size_t(Portal::KsNet)]);
}

} // namespace
