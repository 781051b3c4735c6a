// The store loans against the demo server offscreen: a store user's request search lists the
// seeded lendable card sales, two ticked sales become loans in the database and the cash
// ledger, the history and the detail list them, and the server refuses crafted requests.
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "demo/server/server_clock.h"
#include "reports/card_sales_page.h"
#include "reports/loan_request_page.h"
#include "reports/store_picker.h"
#include "reports/tfrm_lon.h"
#include "reports/tfrm_lon01.h"
#include "reports/tfrm_lon02.h"
#include "reports/tfrm_sel22.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"

#include <QDateEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kStore = QStringLiteral("3000001");

// The fixture sets two views side by side: the client's pages and procedure calls, and direct SQL
// on the demo database through session. Figures on screen are checked against the rows the server
// wrote. The clocks have to be fixed before the window is opened, because the request page takes
// its period from the client clock.
class LoansDemoTest : public DemoProgramTest {
protected:
    // The window goes first, while the session set up by the base class still stands. The null
    // QDateTime then replaces the fixed moment, so that it does not carry over into the next test.
    void TearDown() override {
        window.reset();
        Clock::setFixed(QDateTime());
        DemoProgramTest::TearDown();
    }

    // Both clocks at 08:00 of the day after the store's last card sale, so the last two days'
    // sales are lendable.
    void fixClock() {
        // QList::value gives an empty element where there is no such row or field, so a missing
        // result ends in the assertion below instead of an index out of range.
        const QString last = session->query(QStringLiteral("SELECT MAX(approved_at) FROM card_approvals WHERE "
                                                           "st_code = ?"),
                                            {kStore})
                                 .value(0)
                                 .value(0);
        // ASSERT macros return from the function they stand in, which must therefore be void.
        // Failing here leaves this helper; the test body that called it goes on.
        ASSERT_FALSE(last.isEmpty()) << "the seeds hold card sales of the store";
        // Just the date of the last sale counts, its time is dropped: a sale at any hour of 9
        // March gives 08:00 on 10 March. That is before 09:00, where the ledger's days change, so
        // the moment still belongs to the business day of 9 March.
        now = QDateTime(QDateTime::fromString(last, kServerStampFormat).date().addDays(1), QTime(8, 0));
        // The server takes its time from this row. OR REPLACE lets the test write the row again
        // later, when it moves the server a week on.
        session->run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                     {now.toString(kServerStampFormat)});
        // The client gets the same moment. With different clocks, the period the page sends and
        // the sales the server holds lendable would drift apart.
        Clock::setFixed(now);
    }
    // The order matters: the login and the download come before the window is built on their data,
    // and the menu rights are applied before it is shown, so the tab visibility checked in the
    // test is the one this user gets.
    void openAs(const QString& id) {
        logInAndDownload(id);
        window = std::make_unique<TfrmLON>();
        window->applyMenuRights();
        window->show();
    }
    // Looks the code up in field 1 of the page's own store list and chooses the row as a user
    // would. A code that is not listed leaves the earlier choice in place, which the closing
    // assertion catches.
    static void chooseStore(StoreDayPanel* page, const QString& code) {
        const ListGridModel* stores = page->stores()->grid()->model();
        for (int r = 0; r < stores->recordCount(); ++r)
            if (stores->value(r, stores->rawColumn(1)) == code)
                page->stores()->choose(r);
        ASSERT_EQ(page->chosenStoreCode(), code);
    }
    // The log numbers in the order of the model's records. The test relies on that order: entries
    // 0 and 1 are taken to be the two rows it ticks.
    QStringList logNosShown() const {
        const ListGridModel* rows = window->requestPage()->pane()->model();
        QStringList out;
        for (int r = 0; r < rows->recordCount(); ++r)
            out.append(rows->value(r, rows->rawColumn(0)));
        return out;
    }
    // A loan request sent as the client would, with the fee and amount texts given.
    ProcResult request(const QString& logNos, const QString& fees, const QString& amounts) {
        // Going round the dialog allows texts the window would not compose. The userId stays
        // store22 whoever is logged in, which the branch user's attempt further down makes use of.
        ProcCall call(QStringLiteral("PKG_ZOD_03_LOAN.SP_MOD_CARD_LOAN"));
        call.set(u"userId", QStringLiteral("store22"))
            .set(u"logNos", logNos)
            .set(u"fees", fees)
            .set(u"loanAmounts", amounts)
            .quiet();
        return RunProc(call);
    }
    // The server's own terms of a sale: "fee.00," and "loan.00,".
    std::pair<QString, QString> terms(const QString& logNo) const {
        // Both parts are rounded on their own before they are subtracted. With an amount of 10000
        // and a rate of 0.025 the fee is 250, the second rounded part is 20 and the loan is 10000
        // - 250 - 20 = 9730.
        const QStringList r = session->query(
            QStringLiteral("SELECT CAST(ROUND(a.amount * CAST(s.card_fee_rate AS REAL)) AS INTEGER), a.amount - "
                           "CAST(ROUND(a.amount * CAST(s.card_fee_rate AS REAL)) AS INTEGER) - CAST(ROUND(a.amount "
                           "* 0.002) AS INTEGER) FROM card_approvals a JOIN stores s ON s.st_code = a.st_code "
                           "WHERE a.log_no = ?"),
            {logNo}).value(0);
        // The closing comma belongs to the list format, where each entry ends in one, so each text
        // is a list of one entry. The request takes them as they are.
        return {r.value(0) + ".00,", r.value(1) + ".00,"};
    }

    // The ledger items of the loans paid out and repaid.
    inline static const QStringList kLoanItems = {QStringLiteral("대출신청금정산"), QStringLiteral("대출금지급"),
                                                  QStringLiteral("대출상환금정산"), QStringLiteral("대출상환")};
    // The store cash grid's loan columns and total of the business day holding the moment.
    struct DayCash {
        qint64 paidOut = 0, repaid = 0, total = 0;
    };
    // Asks for a single business day, given as both start and end, and adds up the rows that come
    // back. The day is not the calendar date: 08:00 on 10 March asks for 9 March.
    DayCash storeCashAt(const QDateTime& at) {
        const QString day = businessDayOf(at).toString(QStringLiteral("yyyyMMdd"));
        ProcCall call(QStringLiteral("SP_CSC_0704_GET_ST_CASH_DAILY"));
        call.set(u"hdCode", QStringLiteral("10001"))
            .set(u"brCode", QStringLiteral("20001"))
            .set(u"stCode", kStore)
            .set(u"startDate", day)
            .set(u"endDate", day)
            .quiet();
        const ProcResult result = RunProc(call);
        // EXPECT and not ASSERT, since the function returns a value. A failed call is recorded
        // with its message and the sums go on over whatever rows there are.
        EXPECT_TRUE(result.ok) << result.failure.toStdString();
        DayCash cash;
        for (const WireRow& r : result.named()) {
            cash.paidOut += r[u"loansPaidOut"].toLongLong();
            cash.repaid += r[u"loanRepayments"].toLongLong();
            cash.total += r[u"settlementTotal"].toLongLong();
        }
        return cash;
    }
    // The store's ledger lines of the business day holding the moment, of the items given (all
    // without).
    qint64 ledgerSumOn(const QDateTime& at, const QStringList& items = {}) {
        // The day runs from 09:00 to 09:00 with the end left out. For 9 March that is from 09:00
        // on the 9th up to, but not including, 09:00 on the 10th, so a line at exactly 09:00
        // counts in one day and not in two.
        const QDate day = businessDayOf(at);
        qint64 sum = 0;
        for (const QStringList& l : session->query(
                 QStringLiteral("SELECT item, amount FROM cash_ledger WHERE unit_kind = 'ST' AND st_code = ? AND at >= ? "
                                "AND at < ?"),
                 {kStore, QDateTime(day, QTime(9, 0)).toString(kServerStampFormat),
                  QDateTime(day.addDays(1), QTime(9, 0)).toString(kServerStampFormat)}))
            if (items.isEmpty() || items.contains(l.value(0)))
                sum += l.value(1).toLongLong();
        return sum;
    }

    std::unique_ptr<TfrmLON> window;
    // Set by fixClock. The ledger days, the history period and the jump of a week are counted from
    // it.
    QDateTime now;
};

// One scenario whose steps build on each other. The two sales lent at the start are the ones the
// history lists, the repeated request names and the repayment settles, so moving a step changes
// what the later ones find.
TEST_F(LoansDemoTest, AStoreBorrowsOnTwoSalesAndSeesTheLoans) {
    fixClock();
    openAs(QStringLiteral("store22"));
    EXPECT_TRUE(window->pages()->isTabVisible(window->pages()->indexOf(window->requestPage()->pane())));
    LoanRequestPage* req = window->requestPage();
    chooseStore(req, kStore);
    req->btnSearch->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QStringList listed = logNosShown();
    // Two sales are ticked here, and the check on the second search wants one more left over for
    // the crafted requests.
    ASSERT_GE(listed.size(), 2);
    const ListGridModel* rows = req->pane()->model();
    // Loan texts carry two decimals, so they are compared as whole hundredths: 9730.00 becomes
    // 973000. Sums of integers stay exact where sums of doubles might not.
    const qint64 first = qRound64(rows->value(0, rows->rawColumn(11)).toDouble() * 100);
    const qint64 second = qRound64(rows->value(1, rows->rawColumn(11)).toDouble() * 100);

    QTableView* view = req->pane()->grdList;
    for (int row : {0, 1})
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    // Read before the request goes out, because the loan paid out changes the balance the dialog
    // is compared with.
    const qint64 cashBefore =
        session->query(QStringLiteral("SELECT cash FROM stores WHERE st_code = ?"), {kStore}).value(0).value(0).toLongLong();
    req->btnDetail->click();
    TfrmLON01* dialog = window->requestDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->edtCount->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->edtCash->text().remove(QLatin1Char(',')).toLongLong(), cashBefore);
    // Adding 50 before the integer division rounds half up to the whole won: 1500030 hundredths
    // give 15000, 1500050 give 15001.
    EXPECT_EQ(dialog->edtAmount->text().remove(QLatin1Char(',')).toLongLong(), (first + second + 50) / 100);

    boxes.clear();
    dialog->btnRequest->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 대출이 신청되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(session->query(QStringLiteral("SELECT COUNT(*) FROM store_loans WHERE st_code = ?"), {kStore})
                  .value(0)
                  .value(0),
              QStringLiteral("2"));
    const DbRows moved = session->query(
        QStringLiteral("SELECT amount FROM cash_ledger WHERE st_code = ? AND item = '대출신청금정산'"), {kStore});
    // One request makes one ledger line of this item, holding the sum of both loans, though
    // store_loans has a row for each.
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toLongLong() * 100, first + second);
    // 가맹점캐쉬 shows the loans paid out in their own column, settled apart from the day's total.
    const DayCash lentDay = storeCashAt(now);
    EXPECT_EQ(lentDay.paidOut, ledgerSumOn(now, {QStringLiteral("대출신청금정산"), QStringLiteral("대출금지급")}));
    // At least, not equal: the column also takes in the 대출금지급 lines, which the amount read above
    // leaves out.
    EXPECT_GE(lentDay.paidOut, moved[0][0].toLongLong());
    // The day's total is the sum of the ledger without the four loan items.
    EXPECT_EQ(lentDay.total, ledgerSumOn(now) - ledgerSumOn(now, kLoanItems));

    // The next search leaves the lent sales out.
    req->btnSearch->click();
    const QStringList after = logNosShown();
    EXPECT_FALSE(after.contains(listed[0]));
    EXPECT_FALSE(after.contains(listed[1]));

    // The history by card-sales day and its detail order by order.
    CardSalesPage* history = window->historyPage();
    chooseStore(history, kStore);
    history->dtpFrom->setDate(now.date().addDays(-7));
    history->dtpTo->setDate(now.date());
    history->btnSearch->click();
    const ListGridModel* days = history->pane()->model();
    ASSERT_GE(days->recordCount(), 1) << boxes.shownText().toStdString();
    qint64 lent = 0;
    // The two sales may fall on different card-sales days, so the lent amount is summed over the
    // rows and not read from one.
    for (int r = 0; r < days->recordCount(); ++r)
        lent += days->value(r, days->column(3)).toLongLong();
    EXPECT_EQ(lent, moved[0][0].toLongLong());
    history->pane()->grid()->selectRecord(0);
    history->btnDetail->click();
    TfrmLON02* detail = window->detailDialog();
    ASSERT_NE(detail, nullptr);
    // Both loans were granted at the same fixed moment, so the detail opened from the first row is
    // expected to hold both.
    EXPECT_EQ(detail->detail()->model()->recordCount(), 2);

    // Crafted requests: each refused whole, nothing more granted.
    const auto [fee0, loan0] = terms(listed[0]);
    const QString other = session->query(QStringLiteral("SELECT log_no FROM card_approvals WHERE st_code NOT IN "
                                                        "(SELECT st_code FROM user_stores WHERE user_id = 'store22') "
                                                        "LIMIT 1"))
                              .value(0)
                              .value(0);
    const QString deposited =
        session->query(QStringLiteral("SELECT a.log_no FROM card_approvals a JOIN card_deposits d ON d.log_no = "
                                      "a.log_no WHERE a.st_code = ? LIMIT 1"),
                       {kStore})
            .value(0)
            .value(0);
    ASSERT_FALSE(other.isEmpty());
    ASSERT_FALSE(deposited.isEmpty());
    ASSERT_GE(after.size(), 1);
    const auto [feeFree, loanFree] = terms(after[0]);
    // chopped(4) cuts off ".00,": "250.00," becomes 250, then 251, and goes out as "251.00,".
    const QString feeOneWonMore = QString::number(feeFree.chopped(4).toLongLong() + 1) + ".00,";
    const auto [feeOther, loanOther] = terms(other);
    const auto [feeDep, loanDep] = terms(deposited);
    // Just the first case has a wrong amount. The other three carry the server's own terms, so
    // their refusal has to come from the sale itself: its store, its earlier loan or its deposit.
    const struct {
        const char* what;
        QString logNos, fees, amounts;
    } crafted[] = {
        {"a fee changed by one won", after[0] + ",", feeOneWonMore, loanFree},
        {"a sale of another store", other + ",", feeOther, loanOther},
        {"the same sale again", listed[0] + ",", fee0, loan0},
        {"a deposited sale", deposited + ",", feeDep, loanDep},
    };
    for (const auto& c : crafted) {
        const ProcResult r = request(c.logNos, c.fees, c.amounts);
        // Sent but not ok means the request reached the server and was turned down there. The
        // failure text must name the sale, compared without the list's closing comma.
        EXPECT_TRUE(r.sent) << c.what;
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.failure.contains(c.logNos.chopped(1))) << c.what << ": " << r.failure.toStdString();
    }
    // Counted over all stores, unlike the count after the first request, so a loan written for the
    // other store would show as well.
    EXPECT_EQ(session->query(QStringLiteral("SELECT COUNT(*) FROM store_loans")).value(0).value(0),
              QStringLiteral("2"));

    // The sale is still free and its terms are right, and the call still names store22 as its
    // user. What differs is the login, so the refusal goes by the session and not by the userId
    // sent.
    ASSERT_TRUE(session->login(QStringLiteral("branch32")));
    const ProcResult branch = request(after[0] + ",", feeFree, loanFree);
    EXPECT_FALSE(branch.ok) << "a branch user asks for no loans";
    EXPECT_EQ(session->query(QStringLiteral("SELECT COUNT(*) FROM store_loans")).value(0).value(0),
              QStringLiteral("2"));

    // A week on, the card companies have paid the lent sales: the loans are repaid from the cash.
    session->run(QStringLiteral("DELETE FROM card_deposit_holds WHERE log_no IN (?, ?)"), {listed[0], listed[1]});
    session->run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                 {now.addDays(7).toString(kServerStampFormat)});
    // The session is still the branch user's. This login and the search after it are the requests
    // that reach the server at the later time, and the repayment is then read straight from the
    // database.
    ASSERT_TRUE(session->login(QStringLiteral("store22")));
    history->btnSearch->click();
    const DbRows repaid = session->query(
        QStringLiteral("SELECT SUM(loan + interest), COUNT(*) FROM store_loans WHERE repaid_on <> '' AND repaid = loan"));
    EXPECT_EQ(repaid.value(0).value(1), QStringLiteral("2"));
    const DbRows back = session->query(
        QStringLiteral("SELECT SUM(amount) FROM cash_ledger WHERE st_code = ? AND item = '대출상환금정산'"), {kStore});
    // Money leaving the cash stands in the ledger as a negative amount: what was taken back is the
    // loans plus their interest with the sign turned.
    EXPECT_EQ(back.value(0).value(0).toLongLong(), -repaid.value(0).value(0).toLongLong());
    const DayCash repaidDay = storeCashAt(now.addDays(7));
    EXPECT_EQ(repaidDay.repaid, ledgerSumOn(now.addDays(7), {QStringLiteral("대출상환금정산"), QStringLiteral("대출상환")}));
    // The counterpart of the check on the day of lending. Repayments are negative, so further 대출상환
    // lines can just push the column lower than this one item.
    EXPECT_LE(repaidDay.repaid, back.value(0).value(0).toLongLong());
    EXPECT_EQ(repaidDay.total, ledgerSumOn(now.addDays(7)) - ledgerSumOn(now.addDays(7), kLoanItems));
}

// Card-paid orders of the store on one day, every one an approval of its card company.
void addCardOrders(DemoSession& db, const QDate& day, int count) {
    for (int i = 0; i < count; ++i) {
        // Six digits of date and five of counter: number 7 on 4 June 2013 is 13060400007. The
        // padding keeps the text order equal to the order of insertion.
        const QString no = day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        // One second apart, so no two orders of a day share a time: 500 of them run from 10:00:00
        // to 10:08:19.
        const QString at = QDateTime(day, QTime(10, 0).addSecs(i)).toString(kServerStampFormat);
        db.run(QStringLiteral("INSERT INTO orders(order_no, kind, seq_no, agency_st_code, ord_br_code, ord_hd_code, "
                              "accept_at, pay_code, card_amt, changed_at) VALUES(?, '2', ?, ?, '20001', '10001', ?, "
                              "'2', '10000', ?)"),
               {no, QString::number(i + 1), kStore, at, at});
    }
}

TEST_F(LoansDemoTest, TheDayDetailPagesThroughTheApprovals) {
    // The two days sit on either side of a full page of 500 rows. With 499 rows the dialog itself
    // knows there is no more; with exactly 500 it has to ask the server, which answers with
    // nothing.
    const QDate full(2013, 6, 4), shorter(2013, 6, 3);
    addCardOrders(*session, full, 500);
    addCardOrders(*session, shorter, 499);
    logInAndDownload(QStringLiteral("store22"));
    auto detail = std::make_unique<TfrmSEL22>();
    detail->chooseStore(kStore, QStringLiteral("가맹점"));
    detail->setPeriod(shorter, shorter);
    detail->search(0);
    const ListGridModel* rows = detail->detail()->model();
    ASSERT_EQ(rows->recordCount(), 499) << boxes.shownText().toStdString();
    boxes.clear();
    detail->btnMore->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, kNoMoreRows);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("I")) << "refused before any request";
    EXPECT_EQ(rows->recordCount(), 499);

    detail->setPeriod(full, full);
    detail->search(0);
    ASSERT_EQ(rows->recordCount(), 500);
    // Kept to show that the empty answer leaves the first page as it was, and not just its row
    // count.
    const QString lastOfFirst = rows->value(499, rows->rawColumn(0));
    boxes.clear();
    detail->btnMore->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, kNoMoreRows);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("E")) << "the server sent no row";
    EXPECT_EQ(rows->recordCount(), 500);
    EXPECT_EQ(rows->value(499, rows->rawColumn(0)), lastOfFirst);

    // Both days: a full page, then the next page from offset 500 appended in order.
    detail->setPeriod(shorter, full);
    // The first page holds the 499 rows of the earlier day and one of the later day. The second
    // press brings the other 499, which makes 999.
    detail->btnMore->click();
    ASSERT_EQ(rows->recordCount(), 500) << "new dates start again from the first row";
    EXPECT_EQ(rows->value(0, rows->column(0)).left(10), shorter.toString(Qt::ISODate));
    boxes.clear();
    detail->btnMore->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_EQ(rows->recordCount(), 999);
    EXPECT_EQ(rows->value(998, rows->column(0)).left(10), full.toString(Qt::ISODate));
    QStringList logs;
    for (int r = 0; r < rows->recordCount(); ++r)
        logs.append(rows->value(r, rows->rawColumn(0)));
    // The row count alone would not show a page boundary that repeats one approval and skips
    // another; the distinct log numbers do.
    logs.removeDuplicates();
    EXPECT_EQ(logs.size(), 999) << "no approval twice across the pages";
}

} // namespace
