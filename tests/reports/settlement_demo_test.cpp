// The settlement window offscreen against the demo server: the branch and store figures add
// up the ledger and the orders the server seeded, the ledger detail reads a week of 1,234
// movements portion by portion, and a withdrawal lands in the ledger and the next search.
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "demo/server/server_clock.h"
#include "reports/card_sales_page.h"
#include "reports/settle_page.h"
#include "reports/store_picker.h"
#include "reports/tfrm_sel.h"
#include "reports/tfrm_sel20.h"
#include "reports/tfrm_sel21.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"

#include <QDateEdit>
#include <QHash>
#include <QMap>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

using settle::Grid;

// The branch that the branch32 login is expected to act for; the tests look up its ledger rows
// under br_code.
const QString kBranch = QStringLiteral("20001");

// Per business day or month: the last balance, the settlement total and the withdrawals.
struct Period {
    // Overwritten by each movement in seq order, so it ends as the closing balance of the period.
    qint64 balance = 0;
    // Signed sum of the movements, so money going out lowers it.
    qint64 total = 0;
    // Also signed: a withdrawal of 10,000 won adds -10000.
    qint64 withdrawals = 0;
    qint64 seq = 0;
};

// Drives the real settlement window and works out the wanted figures a second time from the ledger
// table, so the two are compared without sharing any summing code. A test calls open() first,
// since that fixes the clocks and creates the window, then reads expected() and hands it to
// expectRows() once a search has filled the grid.
class SettlementDemoTest : public DemoProgramTest {
protected:
    void TearDown() override {
        // The window goes before the base class tears down what open() logged it in to.
        window.reset();
        // The fixed time is set through a static call and would outlive the test; a null date-time
        // replaces it.
        Clock::setFixed(QDateTime());
        DemoProgramTest::TearDown();
    }

    // The business day of the ledger's last seeded movement.
    QDate seededDay() const {
        // MAX compares the stamps as text, which is time order because they run from year to
        // second. A business day starts at 09:00, so a last movement at 08:30 on 2 January makes
        // this 1 January.
        const QString last = session->query(QStringLiteral("SELECT MAX(at) FROM cash_ledger")).value(0).value(0);
        return businessDayOf(QDateTime::fromString(last, kServerStampFormat));
    }

    // Both clocks at 22:00 of the last seeded business day, then the window for the user.
    void open(const QString& id) {
        // 22:00 is past the 09:00 start of the business day, so calendar day and business day
        // agree. The clocks must be fixed before the window is created, because the pages take
        // their default dates on opening.
        const QDateTime at(seededDay(), QTime(22, 0));
        session->run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                     {at.toString(kServerStampFormat)});
        // The setting above holds the server's clock and this one the program's; if they differed,
        // the default range and the stamps of new movements could fall on different days.
        Clock::setFixed(at);
        logInAndDownload(id);
        window = std::make_unique<TfrmSEL>();
        window->show();
    }

    // Folds the ledger of one branch (BR) or store (ST) into periods keyed as the grid writes its
    // dates, "2024-01-05" by day or "2024-01" by month. It covers the whole ledger; expectRows()
    // narrows it to the searched range.
    QHash<QString, Period> expected(const QString& unit, const QString& code, bool monthly) const {
        // A column name cannot be bound as a parameter, so it is put into the text, chosen from
        // two constants.
        const QString column = unit == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
        QHash<QString, Period> out;
        for (const QStringList& r :
             session->query(QStringLiteral("SELECT seq, at, category, amount, balance FROM cash_ledger WHERE "
                                           "unit_kind = ? AND %1 = ? ORDER BY seq")
                                .arg(column),
                            {unit, code})) {
            const QDate day = businessDayOf(QDateTime::fromString(r[1], kServerStampFormat));
            // The month is taken from the business day as well: a movement at 08:00 on 1 February
            // counts towards January. A key met for the first time starts from zeros.
            Period& p = out[day.toString(monthly ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"))];
            // Relies on ORDER BY seq, as the last row written wins.
            p.balance = r[4].toLongLong();
            // A store's loans move its balance but are settled apart from its total.
            if (unit == QLatin1String("BR") || (r[2] != QLatin1String("loan_out") && r[2] != QLatin1String("loan_repay")))
                p.total += r[3].toLongLong();
            if (r[2] == QLatin1String("withdraw"))
                p.withdrawals += r[3].toLongLong();
            p.seq = r[0].toLongLong();
        }
        return out;
    }

    // Each grid row against the ledger; the count of rows the ledger has in the range.
    void expectRows(SettlePage* tab, const QHash<QString, Period>& want, const QString& from, const QString& to,
                    int balanceColumn, int totalColumn, int withdrawColumn) {
        // An ASSERT that fails in here leaves this helper but not the calling test, which carries
        // on with its next statement.
        const ListGridModel* m = tab->pane()->model();
        const int dateColumn = m->column(settle::dateColumn(tab->grid()));
        // The keys are ISO text, so comparing strings compares dates. Both ends count: a range
        // from seven days back to today covers up to eight days.
        int inRange = 0;
        for (auto it = want.begin(); it != want.end(); ++it)
            inRange += it.key() >= from && it.key() <= to;
        ASSERT_EQ(m->recordCount(), inRange) << boxes.shownText().toStdString();
        // Without this, an empty grid would match an empty range and the loop would check nothing.
        ASSERT_GT(inRange, 0);
        qint64 totals = 0;
        for (int r = 0; r < m->recordCount(); ++r) {
            const QString date = m->value(r, dateColumn);
            ASSERT_TRUE(want.contains(date)) << date.toStdString();
            const Period& p = want[date];
            EXPECT_EQ(m->value(r, balanceColumn).toLongLong(), p.balance) << date.toStdString();
            EXPECT_EQ(m->value(r, totalColumn).toLongLong(), p.total) << date.toStdString();
            EXPECT_EQ(m->value(r, withdrawColumn).toLongLong(), p.withdrawals) << date.toStdString();
            totals += p.total;
        }
        // The footer has to equal the sum over the rows shown, taken from the ledger and not from
        // the cells.
        EXPECT_EQ(m->footerValue(totalColumn), totals);
    }

    std::unique_ptr<TfrmSEL> window;
};

TEST_F(SettlementDemoTest, ABranchSeesItsCashByDayAndByMonthAsTheLedgerHasIt) {
    open(QStringLiteral("branch32"));
    SettlePage* tab = window->page(Grid::BranchCash);
    const QDate day = seededDay();
    EXPECT_EQ(tab->dtpFrom->date(), day.addDays(-7));
    tab->btnSearch->click();
    // In the branch grid columns 3, 4 and 6 hold the balance, the settlement total and the
    // withdrawals. The store grid has them two further on, at 5, 6 and 8.
    expectRows(tab, expected("BR", kBranch, false), day.addDays(-7).toString(Qt::ISODate),
               day.toString(Qt::ISODate), 3, 4, 6);

    tab->radMonth->setChecked(true);
    // addMonths clamps to the end of a shorter month, so 31 May gives a day in February, still the
    // month wanted. The end of the range is not set here; the wanted range ends in the current
    // month, so the page's default is checked too.
    const QDate first = day.addMonths(-3);
    tab->cboFromYear->setCurrentText(QString::number(first.year()));
    // Two digits, as in "03": on a combo box that cannot be edited, setCurrentText changes nothing
    // when no item has exactly that text.
    tab->cboFromMonth->setCurrentText(first.toString(QStringLiteral("MM")));
    tab->btnSearch->click();
    expectRows(tab, expected("BR", kBranch, true), first.toString(QStringLiteral("yyyy-MM")),
               day.toString(QStringLiteral("yyyy-MM")), 3, 4, 6);
}

TEST_F(SettlementDemoTest, AStoreSeesItsSalesAndCashOnOpening) {
    open(QStringLiteral("store20"));
    SettlePage* cash = window->page(Grid::StoreCash);
    SettlePage* sell = window->page(Grid::StoreSell);
    const QString store = cash->chosenStoreCode();
    ASSERT_FALSE(store.isEmpty());
    EXPECT_EQ(sell->chosenStoreCode(), store);
    const QDate day = seededDay();
    // No search button is pressed in this test: the rows must be there from opening the window.
    expectRows(cash, expected("ST", store, false), day.addDays(-7).toString(Qt::ISODate), day.toString(Qt::ISODate),
               5, 6, 8);

    // Sales: counter sales, and the orders of the store that were not cancelled.
    QHash<QString, QPair<qint64, qint64>> sales;
    // Adds the rows of one query to sales by business day, first the count and then the amount. A
    // row with an empty stamp belongs to no day and is passed over.
    const auto add = [&](const QString& sql) {
        for (const QStringList& r : session->query(sql, {store}))
            if (!r[0].isEmpty()) {
                const QString d = businessDayOf(QDateTime::fromString(r[0], kServerStampFormat)).toString(Qt::ISODate);
                sales[d].first += 1;
                sales[d].second += r[1].toLongLong();
            }
    };
    add(QStringLiteral("SELECT at, amount FROM counter_sales WHERE st_code = ?"));
    // Which store an order counts for depends on its kind: agency_st_code for kind 2, perf_st_code
    // for kinds 1 and 4. The numbered ?1 lets one bound value serve both places.
    add(QStringLiteral("SELECT accept_at, goods_amt FROM orders WHERE cancel_at = '' AND "
                       "((kind = '2' AND agency_st_code = ?1) OR (kind IN ('1', '4') AND perf_st_code = ?1))"));
    const ListGridModel* m = sell->pane()->model();
    int inRange = 0;
    for (auto it = sales.begin(); it != sales.end(); ++it)
        inRange += it.key() >= day.addDays(-7).toString(Qt::ISODate) && it.key() <= day.toString(Qt::ISODate);
    ASSERT_EQ(m->recordCount(), inRange) << boxes.shownText().toStdString();
    ASSERT_GT(inRange, 0);
    for (int r = 0; r < m->recordCount(); ++r) {
        const QString d = m->value(r, 1);
        // Columns 10 and 11 are the row's summed count and summed amount. A date unknown to sales
        // is created with zeros by the lookup, so an extra row with figures fails here.
        EXPECT_EQ(m->value(r, 10).toLongLong(), sales[d].first) << d.toStdString();
        EXPECT_EQ(m->value(r, 11).toLongLong(), sales[d].second) << d.toStdString();
    }

    // A day of the store's cash opens the store's own ledger of that day.
    const ListGridModel* cashRows = cash->pane()->model();
    const QString first = cashRows->value(0, cashRows->column(settle::dateColumn(Grid::StoreCash)));
    // Emitting the grid's own signal stands in for the user activating the first row.
    emit cash->pane()->grid()->activated(0);
    TfrmSEL20* d = window->detailDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // Tells a store's ledger from a branch's: the store panel is shown and the second column is
    // headed with the store name.
    EXPECT_TRUE(d->pnlStore->isVisibleTo(d));
    EXPECT_EQ(d->edtStoreCode->text(), store);
    EXPECT_EQ(d->ledger()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("가맹점명"));
    // Shifting the stamp back nine hours gives the business day in SQL: 2024-01-02 08:30 becomes
    // 2024-01-01 23:30 and counts for the 1st.
    const int movements = session
                              ->query(QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE unit_kind = 'ST' AND "
                                                     "st_code = ? AND strftime('%Y-%m-%d', at, '-9 hours') = ?"),
                                      {store, first})
                              .value(0)
                              .value(0)
                              .toInt();
    ASSERT_GT(movements, 0);
    // The dialog opens with the first portion, at most 500 rows: 620 movements would show 500.
    EXPECT_EQ(d->ledger()->model()->recordCount(), std::min(movements, 500)) << boxes.shownText().toStdString();
}

// A store's day adds up: the loans paid out and repaid stand once each, in their own columns,
// and are settled apart from 캐쉬정산합계, which the other columns from 캐쉬충전금액 to 기타 sum to;
// 기타 holds only the movements no column names, as the ledger has them.
TEST_F(SettlementDemoTest, AStoresLoansStandOnceInTheirOwnColumnsAndTheOtherColumnsAddUpToTheTotal) {
    open(QStringLiteral("branch32"));
    const QDate day = seededDay();
    // Digits in a Qt date format are copied as they stand, so this yields 09:00 of the first day,
    // the start of its business day, as text that compares with the at column.
    const QString from = day.addDays(-7).toString(QStringLiteral("yyyy-MM-dd 09:00:00"));
    // Takes the store with the most repayments in the range, the lowest code on a tie, so that the
    // check for a repayment at the end has something to find.
    const QString store = session
                              ->query(QStringLiteral("SELECT st_code FROM cash_ledger WHERE unit_kind = 'ST' AND "
                                                     "br_code = ? AND category = 'loan_repay' AND at >= ? "
                                                     "GROUP BY st_code ORDER BY COUNT(*) DESC, st_code LIMIT 1"),
                                     {kBranch, from})
                              .value(0)
                              .value(0);
    ASSERT_FALSE(store.isEmpty());
    SettlePage* tab = window->page(Grid::StoreCash);
    tab->stores()->fill(kBranch, QString());
    ListGrid* stores = tab->stores()->grid();
    // The store code is looked up in the reply row kept behind the visible columns. The check on
    // chosenStoreCode() below catches a store that was not found.
    tab->stores()->choose(stores->findRecord(stores->model()->rawColumn(1), store));
    ASSERT_EQ(tab->chosenStoreCode(), store);
    tab->btnSearch->click();

    // Per business day: the ledger's sum by the column it belongs to, 기타 for the rest.
    const QHash<QString, int> columnOf = {{"topup", 7},       {"withdraw", 8},   {"loan_out", 9},
                                          {"loan_repay", 10}, {"dlv_member", 11}, {"dlv_fee", 12},
                                          {"ord_member", 13}, {"ord_comm", 14},  {"sms", 15}};
    QHash<QString, QMap<int, qint64>> ledger;
    for (const QStringList& r : session->query(
             QStringLiteral("SELECT at, category, amount FROM cash_ledger WHERE unit_kind = 'ST' AND st_code = ?"),
             {store})) {
        const QString d = businessDayOf(QDateTime::fromString(r[0], kServerStampFormat)).toString(Qt::ISODate);
        // A category without a column of its own falls to 16, the column for the rest.
        const int column = columnOf.value(r[1], 16);
        ledger[d][column] += r[2].toLongLong();
        // Column 6 is the total, without the loans in 9 and 10. A top-up of 50000, a withdrawal of
        // -20000, a loan of 30000 and another movement of 100 give a total of 30100.
        if (column != 9 && column != 10)
            ledger[d][6] += r[2].toLongLong();
    }
    const ListGridModel* m = tab->pane()->model();
    ASSERT_GT(m->recordCount(), 0) << boxes.shownText().toStdString();
    bool repaid = false;
    for (int r = 0; r < m->recordCount(); ++r) {
        const QString d = m->value(r, 4);
        SCOPED_TRACE(d.toStdString());
        qint64 columns = 0;
        for (int c = 7; c <= 16; ++c) {
            if (c != 9 && c != 10)
                columns += m->value(r, c).toLongLong();
            // value(c) gives 0 for a column without movements, so an amount shown in the wrong
            // column fails in both places.
            EXPECT_EQ(m->value(r, c).toLongLong(), ledger[d].value(c)) << "column " << c;
        }
        // First the row must add up by itself, then its total must match the ledger; two wrong
        // figures that cancel out would pass the first check alone.
        EXPECT_EQ(columns, m->value(r, 6).toLongLong());
        EXPECT_EQ(m->value(r, 6).toLongLong(), ledger[d].value(6));
        repaid = repaid || ledger[d].value(10) != 0;
    }
    EXPECT_TRUE(repaid) << "a repayment within the range";
}

TEST_F(SettlementDemoTest, TheLedgerDetailReadsAWeekPortionByPortion) {
    // One movement every 480 seconds from 09:00 on 1 January: the last, 1233 steps on, is at 05:24
    // on 8 January and so belongs to the business day of the 7th. All 1,234 fall within the dates
    // searched below.
    for (int i = 0; i < 1234; ++i)
        session->run(QStringLiteral("INSERT INTO cash_ledger(unit_kind, hd_code, br_code, at, item, category, "
                                    "amount, balance) VALUES('BR', '10001', ?, ?, '기타조정', 'other', 100, 0)"),
                     {kBranch, QDateTime(QDate(2024, 1, 1), QTime(9, 0)).addSecs(i * 480).toString(kServerStampFormat)});
    open(QStringLiteral("branch32"));
    // Minus one is no row of the grid; the dates are entered by hand below instead.
    window->proc_BranchCashDetail(-1);
    TfrmSEL20* d = window->detailDialog();
    ASSERT_NE(d, nullptr);
    d->dtpFrom->setDate(QDate(2024, 1, 1));
    d->dtpTo->setDate(QDate(2024, 1, 8));
    d->btnStoreCash->click();
    const ListGridModel* m = d->ledger()->model();
    // Portions of 500, 500 and 234. The first comes from btnStoreCash above, the later ones from
    // btnStoreSellDetail, which appends to the rows already there.
    for (int shown : {500, 1000, 1234}) {
        if (shown > 500)
            d->btnStoreSellDetail->click();
        ASSERT_EQ(m->recordCount(), shown) << boxes.shownText().toStdString();
        // The offset is the seq of the last row read, not a row count, so the next portion can
        // continue after it.
        EXPECT_EQ(d->DetailOffset, m->value(shown - 1, m->rawColumn(0))) << "the offset of the next press";
    }
    qint64 last = 0;
    for (int r = 0; r < m->recordCount(); ++r) {
        // The row number runs on across portions: the first row of the second one is 501.
        EXPECT_EQ(m->value(r, 0), QString::number(r + 1));
        const qint64 seq = m->value(r, m->rawColumn(0)).toLongLong();
        ASSERT_GT(seq, last) << "row " << r << ": no movement twice, none skipped back";
        last = seq;
    }
    // Drops earlier messages, so the one looked for must come from this press.
    boxes.clear();
    d->btnStoreSellDetail->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("더이상 상세정보가 없습니다.")));
    EXPECT_EQ(m->recordCount(), 1234);
}

TEST_F(SettlementDemoTest, AWithdrawalLandsInTheLedgerAndTheNextSearch) {
    open(QStringLiteral("branch32"));
    window->btnBranchReqMoneyClick();
    TfrmSEL21* w = window->withdrawalDialog();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << boxes.shownText().toStdString();
    // The request below is for 10,000 won, so the balance has to cover it.
    ASSERT_GT(w->availableAmount(), 10000);
    w->edtReqBankOutMoney->setText(QStringLiteral("10000"));
    w->btnInsMod->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 출금요청 되었습니다.\r\n송금완료시까지 약 5분정도 소요됩니다.")))
        << boxes.shownText().toStdString();
    EXPECT_FALSE(w->isVisible());
    // The highest seq is the newest movement. Its seq is kept in last[0] to find the same movement
    // in the detail later.
    const QStringList last =
        session->query(QStringLiteral("SELECT seq, item, amount FROM cash_ledger ORDER BY seq DESC LIMIT 1")).value(0);
    // Withdrawals are stored as negative amounts; mid(1) leaves out the seq, which is not known
    // beforehand.
    ASSERT_EQ(last.mid(1), (QStringList{"출금", "-10000"}));

    SettlePage* tab = window->page(Grid::BranchCash);
    // Still the same day after the withdrawal, as the server clock stands at 22:00 of it.
    const QDate day = seededDay();
    tab->dtpFrom->setDate(day);
    tab->btnSearch->click();
    expectRows(tab, expected("BR", kBranch, false), day.toString(Qt::ISODate), day.toString(Qt::ISODate), 3, 4, 6);
    ASSERT_EQ(tab->pane()->model()->recordCount(), 1);
    // At most, not equal: seeded withdrawals of the same day count too, so -30000 from before
    // would make it -40000.
    EXPECT_LE(tab->pane()->model()->value(0, 6).toLongLong(), -10000);

    // The day's detail ends with it.
    window->proc_BranchCashDetail(0);
    TfrmSEL20* d = window->detailDialog();
    const ListGridModel* m = d->ledger()->model();
    // Presses for more until a portion comes back short or adds nothing. With 620 rows, 500 leads
    // to a press and 620 ends the loop; with exactly 500, one press leaves the count unchanged and
    // ends it. An empty ledger also stops after one press and fails the check below.
    for (int before = -1; m->recordCount() != before && m->recordCount() % 500 == 0;) {
        before = m->recordCount();
        d->btnStoreSellDetail->click();
    }
    ASSERT_GT(m->recordCount(), 0);
    const int row = m->recordCount() - 1;
    // Rows run in ascending seq, so the newest movement is the last row.
    EXPECT_EQ(m->value(row, m->rawColumn(0)), last[0]);
    EXPECT_EQ(m->value(row, 3), QStringLiteral("출금"));
    EXPECT_EQ(m->value(row, 4), QStringLiteral("-10,000"));
}

TEST_F(SettlementDemoTest, TheCardSalesTabShowsTheStoresCardOrdersLessFeesAndWhatWasPaid) {
    open(QStringLiteral("store20"));
    CardSalesPage* card = window->cardSales();
    ASSERT_TRUE(card->stores()->chooseFirst());
    const QString store = card->chosenStoreCode();
    const double rate =
        session->query(QStringLiteral("SELECT card_fee_rate FROM stores WHERE st_code = ?"), {store}).value(0).value(0).toDouble();
    // At a rate of zero the fee column would be right even if no fee were worked out.
    ASSERT_GT(rate, 0.0);
    // Per calendar day of approval: the card amounts of the store's card-paid orders, their
    // fees rounded one by one, and what the card companies hold back.
    struct Day {
        qint64 approved = 0, fees = 0, held = 0;
    };
    QMap<QString, Day> want;
    // An order counts for its agency_st_code, and for perf_st_code when that is empty. The left
    // join keeps orders without a hold, and IS NOT NULL comes back as "1" for a held one.
    for (const QStringList& r : session->query(
             QStringLiteral("SELECT o.accept_at, o.card_amt, h.log_no IS NOT NULL FROM orders o LEFT JOIN "
                            "card_deposit_holds h ON h.log_no = o.order_no WHERE o.pay_code = '2' AND o.cancel_at = '' "
                            "AND o.accept_at <> '' AND CAST(o.card_amt AS INTEGER) > 0 AND (o.agency_st_code = ?1 OR (o.agency_st_code = '' "
                            "AND o.perf_st_code = ?1))"),
             {store})) {
        // The first ten characters are the calendar date. Unlike the cash grids, an approval at
        // 08:30 on the 2nd stays on the 2nd.
        Day& d = want[r[0].left(10)];
        const qint64 amount = r[1].toLongLong();
        // Rounded per order, which differs from rounding the sum: at a rate of 0.015, two orders
        // of 1,030 won cost 15 each, 30 together, while 2,060 at once would cost 31.
        const qint64 fee = std::llround(amount * rate);
        d.approved += amount;
        d.fees += fee;
        if (r[2] == QLatin1String("1"))
            d.held += amount - fee;
    }
    ASSERT_GE(want.size(), 3);
    // QMap keeps its keys sorted, and ISO dates sort by time, so the first and last keys bound the
    // range.
    card->dtpFrom->setDate(QDate::fromString(want.firstKey(), Qt::ISODate));
    card->dtpTo->setDate(QDate::fromString(want.lastKey(), Qt::ISODate));
    card->btnSearch->click();
    const ListGridModel* m = card->pane()->model();
    // Days without a card order get no row, even inside the range.
    ASSERT_EQ(m->recordCount(), want.size()) << boxes.shownText().toStdString();
    EXPECT_EQ(card->shownStoreCode(), store);
    // Sorts the approval days below. Four calendar days cover two business days across a weekend,
    // Friday to Tuesday, so by then just the held part is outstanding. For today and yesterday
    // nothing is paid yet. The days between depend on the weekday and get no check of their own.
    const QDate today = seededDay();
    for (int r = 0; r < m->recordCount(); ++r) {
        const QString day = m->value(r, m->column(0));
        const Day& d = want[day];
        const auto cell = [&](int c) { return m->value(r, m->column(c)).toLongLong(); };
        EXPECT_EQ(cell(1), d.approved) << day.toStdString();
        EXPECT_EQ(cell(2), d.fees) << day.toStdString();
        EXPECT_EQ(cell(3), d.approved - d.fees) << day.toStdString();
        // The net amount splits into what was paid, column 4, and what is outstanding, column 5.
        EXPECT_EQ(cell(4) + cell(5), cell(3)) << day.toStdString();
        // Two business days after the approval the companies have paid all they do not hold.
        if (QDate::fromString(day, Qt::ISODate).addDays(4) <= today)
            EXPECT_EQ(cell(5), d.held) << day.toStdString();
        else if (QDate::fromString(day, Qt::ISODate) >= today.addDays(-1))
            EXPECT_EQ(cell(4), 0) << day.toStdString();
    }
}

} // namespace
