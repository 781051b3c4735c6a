// The rider reports against the demo server: a branch user's profit list and a rider's detail
// checked against the database, and a seeded rider's month of attendance with its statistics
// computed here from the seed.
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/date_text.h"
#include "core/ui/list_grid.h"
#include "demo/server/db.h"
#include "riders/rider_attendance.h"
#include "riders/rider_dates.h"
#include "riders/rider_profit.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor18.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/schema_order_call.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// Drives the rider window against the demo server and works out expected figures a second time
// from rows read straight out of the database. The fixture logs in, fills the menu rights and only
// then builds the window; the tests press its search buttons and compare grid cells with sums over
// orders, ledger entries or attendance rows. Periods run from 09:00 to 09:00, not from midnight.
// This pattern has a fixed width with the largest unit first, so stamps written in it sort and
// compare correctly as plain strings, which the profit test relies on.
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class ReportDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function; the wrapper ends
        // this one too, so no login is tried after a failed start.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(QStringLiteral("branch30"), QStringLiteral("1000000000"));
        // Builds a string of kMenuRightCount characters, all '1'. It is assigned before the window
        // is constructed, so the window never sees other rights.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        window = std::make_unique<Tfrm_WOR>();
    }
    void TearDown() override {
        // The window goes first, while what the base fixture set up still exists.
        window.reset();
        DemoProgramTest::TearDown();
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    // The two patterns differ on purpose: BusinessDate is asked for the month with lower-case mm,
    // while in Qt's patterns mm means minutes and the month is MM. Making them alike would break
    // the parse.
    QDate businessDay() const {
        return QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
    }

    std::unique_ptr<Tfrm_WOR> window;
};

// What a rider's profit line should hold, added up here from the orders and the ledger.
struct ProfitSums {
    // Whole won, except done, which counts orders. The two cuts keep the ledger's sign, so a
    // commission taken is negative and the profit is a plain sum of four fields.
    qint64 done = 0, service = 0, agency = 0, serviceCut = 0, agencyCut = 0, cashGoods = 0;
};

TEST_F(ReportDemoTest, BranchUsersProfitOfTheLastWeekAddsUpTheDatabase) {
    window->cboWkProfitStatus->setCurrentIndex(0);
    window->btnWkProfitSearchClick();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QDate d = businessDay();
    // The test leaves the date boxes alone, so this is the window's default period: seven business
    // days up to the current one's start. On 5 March it runs from 26 February 09:00:00 to 5 March
    // 09:00:00.
    const QString from = QDateTime(d.addDays(-7), QTime(9, 0)).toString(kStamp);
    const QString to = QDateTime(d, QTime(9, 0)).toString(kStamp);
    QHash<QString, ProfitSums> expected;
    QSet<QString> doneOrders;   // rider code + order number of the period's completions
    for (const QStringList& o : query(QStringLiteral("SELECT rider_code, service_fee, agency_fee, goods_amt, cash_amt, "
                                                     "complete_at, order_no FROM orders WHERE status = '3'"))) {
        // Compared as text: the start belongs to the period, the end does not. A completion at
        // exactly 09:00:00 on the last day falls out.
        if (o.at(5) < from || o.at(5) >= to)
            continue;
        // The rider is part of the key, so a ledger entry counts only for the rider who completed
        // the order, not for another one who was charged on the same number.
        doneOrders.insert(o.at(0) + QLatin1Char('/') + o.at(6));
        ProfitSums& s = expected[o.at(0)];
        ++s.done;
        s.service += o.at(1).toLongLong();
        s.agency += o.at(2).toLongLong();
        // The amount tested and the amount added are different fields: a cash amount above 0 lets
        // the goods amount in.
        if (o.at(4).toLongLong() > 0)
            s.cashGoods += o.at(3).toLongLong();
    }
    // The commissions are those taken on the completed orders, whenever the ledger took them.
    bool anyCutOutside = false;
    // This pass needs doneOrders complete, so it can't be merged into the loop over the orders.
    for (const QStringList& l :
         query(QStringLiteral("SELECT rider_code, kind, amount, at, order_no FROM rider_cash_ledger"))) {
        if (!doneOrders.contains(l.at(0) + QLatin1Char('/') + l.at(4))) {
            // Remembers whether a kind 2 entry dated inside the week belongs to an order the week
            // did not complete. Without such an entry, selecting commissions by ledger date could
            // give the same sums and the test would not tell the two apart.
            anyCutOutside = anyCutOutside || (l.at(3) >= from && l.at(3) < to && l.at(1) == QLatin1String("2"));
            continue;
        }
        // The delivery-agency fees hold quick service's too: so does their commission (퀵대행).
        if (l.at(1) == QLatin1String("3"))
            expected[l.at(0)].serviceCut += l.at(2).toLongLong();
        else if (l.at(1) == QLatin1String("2") || l.at(1) == QLatin1String("4"))
            expected[l.at(0)].agencyCut += l.at(2).toLongLong();
    }
    // Riders without orders are in this list too, and its order is the row order the grid must
    // have.
    const DbRows riders = query(QStringLiteral("SELECT rider_code, cash FROM riders WHERE br_code = '20001' ORDER BY "
                                               "rider_code"));
    ListGridModel* model = window->profitGrid()->model();
    // Has to be an ASSERT, since the loop below uses the grid's row number as an index into
    // riders.
    ASSERT_EQ(model->recordCount(), riders.size());
    bool anyDone = false;
    bool anyCut = false;
    int idle = 0;
    for (int r = 0; r < model->recordCount(); ++r) {
        const QString rider = model->value(r, profit_col::RiderCode);
        SCOPED_TRACE(rider.toStdString());
        EXPECT_EQ(rider, riders.at(r).at(0));
        // A rider with neither orders nor commissions has no entry; value() then gives all zeros.
        const ProfitSums s = expected.value(rider);
        const QStringList got = [&] {
            QStringList out;
            // Columns 5 to the last: cash, completions, two fees, their two commissions, profit,
            // branch code, cash goods and company deposit.
            for (int c = 5; c < kProfitColumns; ++c)
                out.append(model->value(r, c));
            return out;
        }();
        // The commissions are added, not subtracted, because they are already negative: 3000 +
        // 30000 - 300 - 3000 gives 29700. The company deposit in the last column is this plus the
        // cash goods.
        const qint64 profit = s.service + s.agency + s.serviceCut + s.agencyCut;
        EXPECT_EQ(got, (QStringList{riders.at(r).at(1), QString::number(s.done), QString::number(s.service),
                                    QString::number(s.agency), QString::number(s.serviceCut),
                                    QString::number(s.agencyCut), QString::number(profit), QStringLiteral("20001"),
                                    QString::number(s.cashGoods), QString::number(profit + s.cashGoods)}));
        anyDone = anyDone || s.done > 0;
        anyCut = anyCut || s.agencyCut < 0 || s.serviceCut < 0;
        if (s.done == 0) {
            // Nothing completed: no fees, no commissions, no profit, whatever the ledger holds.
            // 봉사료금액, 배달대행료금액, their two commissions, 기사수익.
            for (int c : {7, 8, 9, 10, profit_col::Profit})
                EXPECT_EQ(model->value(r, c), QStringLiteral("0")) << c;
            ++idle;
        }
    }
    // These four keep the test from passing on a seed that lacks the cases: with no orders at all,
    // every line would be zeros matching zeros.
    EXPECT_TRUE(anyDone) << "the week holds completed orders";
    EXPECT_TRUE(anyCut);
    EXPECT_GT(idle, 0) << "some rider completed nothing in the week";
    EXPECT_TRUE(anyCutOutside) << "the ledger took commissions on runs the week did not complete";
}

TEST_F(ReportDemoTest, DetailOfARiderListsItsLedgerRows) {
    window->btnWkProfitSearchClick();
    QTableView* view = window->cxGridWkProfitInfo;
    ASSERT_GT(view->model()->rowCount(), 0);
    // The detail is opened for the current row, so one must be chosen before the button is
    // pressed.
    view->setCurrentIndex(view->model()->index(0, 1));
    window->btnWorkProfitDetailClick();
    ASSERT_TRUE(frm_WOR18);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QString rider = frm_WOR18->WorkerCode;
    const QDate d = businessDay();
    // The left join keeps entries whose handler is not in users, and COALESCE shows the handler's
    // id for them. Entries with the same time are put in order by seq, otherwise the row by row
    // comparison could fail on ties.
    const DbRows ledger = query(
        QStringLiteral("SELECT l.at, l.item, l.amount, l.balance, l.order_no, COALESCE(u.name, l.handler) FROM "
                       "rider_cash_ledger l LEFT JOIN users u ON u.user_id = l.handler WHERE l.rider_code = ? AND "
                       "l.at >= ? AND l.at < ? ORDER BY l.at, l.seq"),
        {rider, QDateTime(d.addDays(-7), QTime(9, 0)).toString(kStamp), QDateTime(d, QTime(9, 0)).toString(kStamp)});
    ASSERT_FALSE(ledger.isEmpty());
    const ListGridModel* model = frm_WOR18->detailGrid()->model();
    ASSERT_EQ(model->recordCount(), ledger.size());
    for (int r = 0; r < model->recordCount(); ++r) {
        QStringList got;
        // Column 0 is the running number, so columns 1 to 6 line up with the six selected fields.
        for (int c = 1; c <= 6; ++c)
            got.append(model->value(r, c));
        QStringList want = ledger.at(r);
        // An entry that belongs to no order has an empty number in the database and shows 0 in the
        // grid.
        want[4] = want.at(4).isEmpty() ? QStringLiteral("0") : want.at(4);
        EXPECT_EQ(got, want) << r;
    }
    // Another branch's rider is refused by the server, whatever the codes say.
    frm_WOR18->BranchCode = QStringLiteral("20002");
    frm_WOR18->WorkerCode = QStringLiteral("W0201");
    frm_WOR18->btnWkProfitSearchClick();
    // The first search left rows in this grid, so 0 also shows that a refused search does not
    // leave the former rider's rows under the new codes.
    EXPECT_EQ(frm_WOR18->detailGrid()->model()->recordCount(), 0);
    EXPECT_FALSE(boxes.shown().isEmpty());
}

// An order completed from a desk takes its rider's commissions by the rider's groups (300 won
// for a service fee of 1,000, 10 % of a delivery fee of 4,500): the profit list of the day shows
// them beside the fees, and 기사수익 is the fees less them.
TEST_F(ReportDemoTest, AnOrderCompletedFromADeskShowsItsRidersCommissionsInTheProfitList) {
    const QString rider = QStringLiteral("W0101");
    // With no matching order, the two value(0) calls give an empty string instead of an index
    // error, and the assertion below reports it.
    const QString orderNo = query(QStringLiteral("SELECT order_no FROM orders WHERE ord_br_code = '20001' AND "
                                                 "kind = '2' AND status = '1' ORDER BY order_no LIMIT 1"))
                                .value(0)
                                .value(0);
    ASSERT_FALSE(orderNo.isEmpty());
    // Fixes both fees so that the commissions are known in advance: 300 for the service fee and
    // 4500 * 10 % = 450 for the delivery fee.
    session->run(QStringLiteral("UPDATE orders SET agency_fee = '4500', service_fee = '1000' WHERE order_no = ?"),
                 {orderNo});
    const QDate d = businessDay();
    window->cboWkProfitStatus->setCurrentIndex(0);
    // One business day, from today's 09:00 to tomorrow's, so that an order completed during the
    // test falls inside.
    window->dtpWkProfitFrom->setDate(d);
    window->dtpWkProfitTo->setDate(d.addDays(1));
    // Searches anew on each call and returns columns 6 to 11 of the rider's line. If the line is
    // missing it records a failure and returns an empty list, because ASSERT macros can't be used
    // in a lambda that returns a value.
    const auto line = [&] {
        window->btnWkProfitSearchClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        const ListGridModel* model = window->profitGrid()->model();
        for (int r = 0; r < model->recordCount(); ++r)
            if (model->value(r, profit_col::RiderCode) == rider) {
                QList<qint64> out;
                for (int c = 6; c <= profit_col::Profit; ++c)
                    out.append(model->value(r, c).toLongLong());
                return out;
            }
        ADD_FAILURE() << "no line of the rider";
        return QList<qint64>{};
    };
    const QList<qint64> before = line();
    ASSERT_EQ(before.size(), 6);
    // The first call carries the rider and the second only the new status 3, completed, so the
    // rider must be on the order before it is completed.
    for (const QStringList& call : {QStringList{"SP_CSC_0213_V_20130927", orderNo, rider, "branch30", "17", "1"},
                                    QStringList{"SP_CSC_0209_V_20130927", orderNo, "3", "branch30", "17"}}) {
        const ProcResult sent = RunProc(callInSchemaOrder(call.first(), call.mid(1)));
        ASSERT_TRUE(sent.ok) << call.first().toStdString() << ": " << sent.failure.toStdString();
    }
    // 완료건수, 봉사료금액, 배달대행료금액, 봉사료수수료, 배달대행수수료, 기사수익.
    EXPECT_EQ(line(), (QList<qint64>{before[0] + 1, before[1] + 1000, before[2] + 4500, before[3] - 300,
                                     before[4] - 450, before[5] + 1000 + 4500 - 300 - 450}));
}

// The seed's shifts of a rider in the previous month, by day: check-in, check-out.
struct SeedShift {
    QDateTime in;
    // Invalid when the rider never checked out, because an empty text does not parse.
    QDateTime out;
};

TEST_F(ReportDemoTest, SeededRidersPreviousMonthShowsItsDaysAndStatistics) {
    // Only the year and month are used. addMonths shortens the day where needed, so 31 March still
    // gives a date in February.
    const QDate month = businessDay().addMonths(-1);
    const QString rider = QStringLiteral("W0101");
    QHash<int, SeedShift> shifts;
    for (const QStringList& a : query(QStringLiteral("SELECT check_in, check_out FROM rider_attendance WHERE "
                                                     "rider_code = ?"),
                                      {rider})) {
        const QDateTime in = QDateTime::fromString(a.at(0), kStamp);
        // Sorted by business day, not by calendar date, so a stamp in the small hours of the 1st
        // belongs to the month before.
        const QDate day = riderBusinessDay(in);
        if (day.year() == month.year() && day.month() == month.month())
            shifts.insert(day.day(), {in, QDateTime::fromString(a.at(1), kStamp)});
    }
    int pastMidnight = 0;
    int noCheckOut = 0;
    for (const SeedShift& s : shifts) {
        pastMidnight += s.out.isValid() && s.out.date() > s.in.date();
        noCheckOut += !s.out.isValid();
    }
    // The seed must hold a shift past midnight, a shift without a check-out and days off, or the
    // branches below would go untested.
    ASSERT_GT(pastMidnight, 0);
    ASSERT_GT(noCheckOut, 0);
    ASSERT_LT(shifts.size(), month.daysInMonth()) << "days off";

    // Orders completed by the rider, by business day of the month.
    QHash<int, int> done;
    QHash<int, int> doneInWindow;
    // The window 18 to 02: positions 9 to 17, 18:00 to 03:00.
    const int windowFrom = 9;
    const int windowTo = 17;
    for (const QStringList& o : query(QStringLiteral("SELECT complete_at FROM orders WHERE status = '3' AND rider_code "
                                                     "= ?"),
                                      {rider})) {
        const QDateTime at = QDateTime::fromString(o.at(0), kStamp);
        const QDate day = riderBusinessDay(at);
        if (day.year() != month.year() || day.month() != month.month())
            continue;
        ++done[day.day()];
        // Whole hours since the business day began. A completion at 01:30 is 16.5 hours in,
        // position 16, and counts; one at 02:59 is position 17 and still counts, because the last
        // hour is included in full.
        const qint64 hour = QDateTime(day, QTime(9, 0)).secsTo(at) / 3600;
        doneInWindow[day.day()] += hour >= windowFrom && hour <= windowTo;
    }

    window->cboWkAttendStatus->setCurrentIndex(0);
    window->dtpWorkAttendYYYY->setCurrentText(QString::number(month.year()));
    window->dtpWorkAttendMM->setCurrentText(QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')));
    window->ComboFromHour->setCurrentText(QStringLiteral("18"));
    window->ComboToHour->setCurrentText(QStringLiteral("02"));
    window->btnWkAttendSearchClick();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ListGridModel* model = window->attendGrid()->model();
    const int record = [&] {
        for (int r = 0; r < model->recordCount(); ++r)
            if (model->value(r, kAttendRiderCodeColumn) == rider)
                return r;
        return -1;
    }();
    ASSERT_GE(record, 0);
    // Offsets inside a day's columns as checked below: 0 check-in, 1 check-out, 2 completions, 3
    // work time as clock text, 4 the same in minutes, 5 completions and 7 minutes inside the hour
    // window.
    const auto cell = [&](int day, int offset) { return model->value(record, attendDayColumn(day, offset)); };
    double total = 0;
    double windowTotal = 0;
    int completions = 0;
    int windowCompletions = 0;
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        SCOPED_TRACE(day);
        if (!shifts.contains(day)) {
            EXPECT_EQ(cell(day, 0), QStringLiteral("-"));
            EXPECT_EQ(cell(day, 4), QStringLiteral("0"));
            continue;
        }
        const SeedShift& s = shifts.value(day);
        EXPECT_EQ(cell(day, 0), s.in.toString(QStringLiteral("HH:mm")));
        // A missing check-out is shown empty; the dash is kept for days without any row.
        EXPECT_EQ(cell(day, 1), s.out.isValid() ? s.out.toString(QStringLiteral("HH:mm")) : QString());
        // Without a check-out the day counts no minutes, yet it remains a work day in the averages
        // further down.
        const qint64 minutes = s.out.isValid() ? s.in.secsTo(s.out) / 60 : 0;
        EXPECT_EQ(cell(day, 4), QString::number(minutes));
        EXPECT_EQ(cell(day, 3), QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                    .arg(minutes % 60, 2, 10, QLatin1Char('0')));
        // Inside 18:00 to 03:00 of the business day.
        const QDateTime w0(QDate(month.year(), month.month(), day), QTime(18, 0));
        const QDateTime w1 = w0.addSecs(9 * 3600);
        qint64 inWindow = 0;
        if (s.out.isValid()) {
            // The overlap of shift and window: 17:00 to 01:30 is cut to 18:00 to 01:30, which is
            // 450 minutes. When the shift lies wholly outside, a is not before b and the result is
            // 0.
            const QDateTime a = std::max(s.in, w0);
            const QDateTime b = std::min(s.out, w1);
            inWindow = a < b ? a.secsTo(b) / 60 : 0;
        }
        EXPECT_EQ(cell(day, 7), QString::number(inWindow));
        EXPECT_EQ(cell(day, 2), QString::number(done.value(day)));
        EXPECT_EQ(cell(day, 5), QString::number(doneInWindow.value(day)));
        total += double(minutes);
        windowTotal += double(inWindow);
        completions += done.value(day);
        windowCompletions += doneInWindow.value(day);
    }
    // Counts shifts without a check-out too. It can't be 0 here, since the assertions above
    // already found shifts.
    const int wd = int(shifts.size());
    // Rounds to one decimal. The 15 significant digits hide the binary remainder of the
    // multiplication: 3 * 0.1 prints as 0.3 and not as 0.30000000000000004.
    const auto r1 = [](double x) { return QString::number(std::nearbyint(x / 0.1) * 0.1, 'g', 15); };
    // In column order. The window's daily averages also divide by all work days, not only by those
    // with time in the window, and the hourly rates use unrounded hours. A month without minutes
    // gives 0 instead of a division by zero.
    const QStringList want = {QString::number(total),
                              r1(total / 60),
                              QString::number(wd),
                              QString::number(completions),
                              r1(total / 60 / wd),
                              r1(double(completions) / wd),
                              total > 0 ? r1(completions / (total / 60)) : QStringLiteral("0"),
                              QString::number(windowTotal),
                              QString::number(windowCompletions),
                              r1(windowTotal / 60 / wd),
                              r1(double(windowCompletions) / wd),
                              windowTotal > 0 ? r1(windowCompletions / (windowTotal / 60)) : QStringLiteral("0")};
    QStringList got;
    for (int c = 0; c < kAttendTotalColumns; ++c)
        got.append(model->value(record, kAttendTotalBase + c));
    EXPECT_EQ(got, want);
}

TEST_F(ReportDemoTest, CurrentMonthComesWithTheTotalsFilled) {
    window->btnWkAttendSearchClick();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ListGridModel* model = window->attendGrid()->model();
    ASSERT_GT(model->recordCount(), 0);
    for (int r = 0; r < model->recordCount(); ++r) {
        // The work days column: an empty text would mean that the statistics were never computed,
        // while 0 would be a valid result.
        EXPECT_NE(model->value(r, kAttendTotalBase + 2), QString()) << r;
        EXPECT_TRUE(model->value(r, kAttendRiderCodeColumn).startsWith(QStringLiteral("W01")));
    }
}

} // namespace
