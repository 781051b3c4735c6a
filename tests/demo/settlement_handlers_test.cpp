// The settlement procedures against the demo server: the cash grids add up the ledger the
// server seeded, the ledger detail reads it portion by portion, and a withdrawal is checked
// in full by the server whatever the call claims.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace {

using demo_org::kBrGangnam;
using demo_org::kHd1;

const QString kBranchDaily = QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY");
const QString kBranchMonthly = QStringLiteral("SP_CSC_0702_GET_BR_CASH_MONTH");
const QString kStoreDaily = QStringLiteral("SP_CSC_0704_GET_ST_CASH_DAILY");
const QString kBranchDetail = QStringLiteral("SP_CSC_0703_V_20131004");
const QString kBankInfo = QStringLiteral("SP_CSC_0709_GET_BANK_INFO");
const QString kSendMoney = QStringLiteral("SP_CSC_0710_PUT_BANK_SENDMONEY");

// Reply columns 6 to 16 of the branch grid by ledger category; 17 is the day's total.
const QStringList kBranchCategories = {"topup",      "withdraw",   "dlv_member", "dlv_fee", "dlv_comm",
                                       "ord_member", "ord_comm",   "svc_comm",   "share_comm", "sms",
                                       "rider_va"};

// Each test compares two views of the same data: what the server answers over the wire, and what
// the test computes from the rows it reads through its own connection to the server's database
// file. GoogleTest builds a new fixture for each test, so each one starts its own server process.
class SettlementHandlersTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start or a database that was not opened.
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        db.open(server.dbPath());
    }

    // The stamp has the form "yyyy-MM-dd HH:mm:ss". A later call replaces the earlier value, so a
    // test can move the clock from case to case.
    void setClock(const QString& at) {
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {at});
    }

    // The checks are EXPECT because ASSERT needs a function returning void. A failed login is
    // therefore reported, but the link still comes back and the test goes on with it.
    std::unique_ptr<PlainLink> loggedIn(const QString& id) {
        auto link = std::make_unique<PlainLink>();
        EXPECT_TRUE(link->connectTo(server.port()));
        EXPECT_EQ(logIn(*link, id).code, QStringLiteral("1")) << id.toStdString();
        return link;
    }

    // Every reply row of a call, page after page.
    QList<QStringList> rows(PlainLink& link, const QString& proc, const QStringList& values) {
        const PageInfo page = call(link, proc, values);
        // A refused call is reported here and its rows are still returned, so callers assert the
        // size or non-emptiness before they index into the result.
        EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        return page.rows;
    }

    // The expected reply columns 5 to 17, computed from the ledger rows themselves: per period
    // the last balance, the signed sums by category and the total.
    QHash<QString, QList<qint64>> expectedBranch(const QString& br, bool monthly) {
        QHash<QString, QList<qint64>> out;
        for (const QStringList& r : db.query(
                 QStringLiteral("SELECT at, category, amount, balance FROM cash_ledger WHERE unit_kind = 'BR' "
                                "AND br_code = ? ORDER BY seq"),
                 {br})) {
            // Movements are grouped by business day, not by the calendar date of their stamp, and
            // the month is the month of that business day.
            const QDate day = businessDayOf(QDateTime::fromString(r[0], kServerStampFormat));
            QList<qint64>& sums = out[day.toString(monthly ? QStringLiteral("yyyyMM") : QStringLiteral("yyyyMMdd"))];
            // The first movement of a period creates its entry and fills thirteen zeros; for later
            // ones this changes nothing.
            sums.resize(13);
            // Overwritten by each row: the query runs in seq order, so what remains is the
            // period's closing balance.
            sums[0] = r[3].toLongLong();
            // "topup" has index 0 and goes to sums[1], reply column 6; "rider_va" has index 10 and
            // goes to sums[11], column 16. A category outside the list, such as "other", gives -1
            // and counts only in the balance and the total.
            const int c = kBranchCategories.indexOf(r[1]);
            if (c >= 0)
                sums[1 + c] += r[2].toLongLong();
            sums[12] += r[2].toLongLong();
        }
        return out;
    }

    // The business day of the ledger's last seeded movement, "yyyyMMdd" after a shift of days.
    QString seededDay(int shift = 0) {
        // The ledger is queried at each call, so movements a test has added count too. Tests that
        // need a fixed day keep the first answer.
        const QDateTime last = QDateTime::fromString(db.scalar(QStringLiteral("SELECT MAX(at) FROM cash_ledger")),
                                                     kServerStampFormat);
        return businessDayOf(last).addDays(shift).toString(QStringLiteral("yyyyMMdd"));
    }

    DemoServerProcess server;
    Db db;
};

TEST_F(SettlementHandlersTest, BranchCashByDayAndMonthAddsUpTheLedger) {
    auto link = loggedIn(QStringLiteral("branch32"));
    const struct {
        const QString& proc;
        bool monthly;
        QString from;
        QString to;
    } cases[] = {{kBranchDaily, false, seededDay(-9), seededDay()},
                 {kBranchMonthly, true, seededDay(-100).left(6), seededDay().left(6)}};
    // Periods are compared as text throughout, which agrees with date order because "yyyyMMdd" and
    // "yyyyMM" have a fixed width and run from year to day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        const QHash<QString, QList<qint64>> expected = expectedBranch(kBrGangnam, c.monthly);
        int periods = 0;
        const QList<QStringList> reply = rows(*link, c.proc, {kHd1, kBrGangnam, c.from, c.to});
        ASSERT_FALSE(reply.isEmpty());
        QString previous;
        for (const QStringList& r : reply) {
            ASSERT_EQ(r.size(), 18 + 1);   // and the empty field after the row's last separator
            EXPECT_EQ(r[2], kBrGangnam);
            // Strictly greater, so the periods must ascend and none may come twice. The first one
            // passes because any text is greater than the empty string.
            EXPECT_GT(r[4], previous);
            EXPECT_GE(r[4], c.from);
            EXPECT_LE(r[4], c.to);
            previous = r[4];
            // Closing balance, categories and total as the ledger has them.
            const QList<qint64> want = expected.value(r[4]);
            // A period the ledger does not have yields an empty list, which must stop the test
            // here before want[i] is read.
            ASSERT_EQ(want.size(), 13) << r[4].toStdString();
            for (int i = 0; i < 13; ++i)
                EXPECT_EQ(r[5 + i].toLongLong(), want[i]) << r[4].toStdString() << " column " << 5 + i;
            ++periods;
        }
        // The loop above checks only the periods that came. Since those are distinct, in range and
        // known to the ledger, an equal count proves that none is missing.
        int inRange = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            inRange += it.key() >= c.from && it.key() <= c.to ? 1 : 0;
        EXPECT_EQ(periods, inRange);
    }
    // The last closing balance is the branch's cash, which the status bar shows too.
    const QList<QStringList> status = rows(*link, QStringLiteral("SP_CSC_0112_V_20131209"), {QStringLiteral("20")});
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status[0][2], db.scalar(QStringLiteral("SELECT cash FROM branches WHERE br_code = ?"), {kBrGangnam}));
}

TEST_F(SettlementHandlersTest, CashIsScopedToTheSessionsUser) {
    auto store = loggedIn(QStringLiteral("store20"));
    const QString from = seededDay(-9), to = seededDay();
    // A store's user is refused the branch grid even for the branch that its own store grid is
    // asked under.
    EXPECT_NE(call(*store, kBranchDaily, {kHd1, kBrGangnam, from, to}).code, QStringLiteral("1"));
    const QList<QStringList> own = rows(*store, kStoreDaily, {kHd1, kBrGangnam, demo_org::kStore1, from, to});
    ASSERT_FALSE(own.isEmpty());
    for (const QStringList& r : own) {
        ASSERT_EQ(r.size(), 20 + 1);
        EXPECT_EQ(r[6], demo_org::kStore1);
    }
    // The range ends on the business day of the newest movement in the whole ledger, so the
    // store's last row must carry its present cash.
    EXPECT_EQ(own.last()[9], db.scalar(QStringLiteral("SELECT cash FROM stores WHERE st_code = ?"), {demo_org::kStore1}));
    auto branch = loggedIn(QStringLiteral("branch32"));
    EXPECT_NE(call(*branch, kBranchDaily, {kHd1, demo_org::kBrSeocho, from, to}).code, QStringLiteral("1"));
}

TEST_F(SettlementHandlersTest, StoreSalesCountCounterSalesAndAgencyOrders) {
    // The expected counts and amounts per business day: counter sales, delivery agency, order agency.
    QHash<QString, QList<qint64>> expected;
    // Each channel takes a pair of places, its count at channel * 2 and its amount right after:
    // channel 2 adds to e[4] and e[5].
    const auto add = [&](const QString& at, int channel, qint64 amount) {
        QList<qint64>& e = expected[businessDayOf(QDateTime::fromString(at, kServerStampFormat))
                                        .toString(QStringLiteral("yyyyMMdd"))];
        e.resize(6);
        e[channel * 2] += 1;
        e[channel * 2 + 1] += amount;
    };
    for (const QStringList& r : db.query(QStringLiteral("SELECT at, amount FROM counter_sales WHERE st_code = ?"),
                                         {demo_org::kStore1}))
        add(r[0], 0, r[1].toLongLong());
    // Cancelled orders are left out. Kind 2 counts for the store in agency_st_code as channel 1,
    // kinds 1 and 4 for the store in perf_st_code as channel 2, and other kinds not at all.
    for (const QStringList& r :
         db.query(QStringLiteral("SELECT accept_at, kind, agency_st_code, perf_st_code, goods_amt, cancel_at FROM orders")))
        if (r[5].isEmpty() && ((r[1] == "2" && r[2] == demo_org::kStore1) ||
                               ((r[1] == "1" || r[1] == "4") && r[3] == demo_org::kStore1)))
            add(r[0], r[1] == "2" ? 1 : 2, r[4].toLongLong());

    auto link = loggedIn(QStringLiteral("store22"));
    const QString from = seededDay(-30), to = seededDay(1);
    const QList<QStringList> reply = rows(*link, QStringLiteral("SP_CSC_0707_GET_ST_SELL_DAILY"),
                                          {kHd1, kBrGangnam, demo_org::kStore1, from, to});
    int days = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        days += it.key() >= from && it.key() <= to ? 1 : 0;
    // Only days with at least one sale or order are in expected, so a row for an idle day would
    // fail here.
    ASSERT_EQ(reply.size(), days);
    for (const QStringList& r : reply) {
        ASSERT_EQ(r.size(), 9 + 1);
        const QList<qint64> e = expected.value(r[0]);
        // The reply keeps counter sales in columns 1 and 2 and the two agency channels in 5 to 8;
        // columns 3 and 4 are not compared.
        const QList<qint64> got = {r[1].toLongLong(), r[2].toLongLong(), r[5].toLongLong(),
                                   r[6].toLongLong(), r[7].toLongLong(), r[8].toLongLong()};
        EXPECT_EQ(got, e) << r[0].toStdString();
    }
}

TEST_F(SettlementHandlersTest, LedgerDetailReadsAWeekPortionByPortion) {
    // 1,234 movements of a week long before the seeded ledger.
    {
        Db::Transaction tx(db);
        // One movement every 480 seconds from 1 January 09:00: the last, i = 1233, falls 591,840
        // seconds later, on 8 January at 05:24.
        for (int i = 0; i < 1234; ++i)
            db.run(QStringLiteral("INSERT INTO cash_ledger(unit_kind, hd_code, br_code, at, item, category, amount, "
                                  "balance) VALUES('BR', ?, ?, ?, '기타조정', 'other', 100, 0)"),
                   {kHd1, kBrGangnam,
                    QDateTime(QDate(2024, 1, 1), QTime(9, 0)).addSecs(i * 480).toString(kServerStampFormat)});
        tx.commit();
    }
    auto link = loggedIn(QStringLiteral("branch32"));
    QString offset = QStringLiteral("0");
    int total = 0;
    // Three portions make up 500 + 500 + 234 = 1234, and a fourth call from the last row's offset
    // must succeed with no rows, which is how a reader learns it has reached the end.
    for (int expected : {500, 500, 234, 0}) {
        const QList<QStringList> portion =
            rows(*link, kBranchDetail, {kHd1, kBrGangnam, "20240101", offset, "20240108"});
        ASSERT_EQ(portion.size(), expected);
        for (const QStringList& r : portion) {
            ASSERT_EQ(r.size(), 10 + 1);
            // As offset moves on with each row, this checks the order within a portion and also
            // that the next portion starts after the previous one's last row.
            EXPECT_GT(r[0].toLongLong(), offset.toLongLong());
            EXPECT_EQ(r[1], QStringLiteral("강남지사"));
            offset = r[0];
        }
        total += portion.size();
    }
    EXPECT_EQ(total, 1234);
    // More than seven days is refused, as the dialog refuses it.
    EXPECT_NE(call(*link, kBranchDetail, {kHd1, kBrGangnam, "20240101", "0", "20240109"}).code, QStringLiteral("1"));
}

TEST_F(SettlementHandlersTest, WithdrawalIsCheckedByTheServerAndWritesTheLedger) {
    const QString dayDigits = seededDay();
    // The trailing space in the format lets a time be appended directly to make a full stamp for
    // setClock.
    const QString day = QDate::fromString(dayDigits, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd "));
    auto link = loggedIn(QStringLiteral("branch32"));
    const QList<QStringList> info = rows(*link, kBankInfo, {"1", kBrGangnam, "branch32"});
    ASSERT_EQ(info.size(), 1);
    const QStringList account = info[0];
    // Column 3 is the branch's cash and column 4 the part it cannot withdraw. The ledger balance
    // checked later is taken from the whole cash, not from this difference.
    const qint64 available = account[3].toLongLong() - account[4].toLongLong();
    ASSERT_GT(available, 10000) << "the demo branch must be able to withdraw";
    // payTo fills three consecutive values after the amount, in the order the bank information
    // gave them, so a case can alter one without shifting the rest.
    const auto send = [&](PlainLink& l, const QString& amount, const QStringList& payTo, const QString& br) {
        return call(l, kSendMoney, QStringList{"1", "", kHd1, br, "", "", amount} + payTo + QStringList{"메모", "x"});
    };
    const QStringList own = account.mid(0, 3);

    const struct {
        const char* name;
        QString amount;
        QStringList payTo;
        QString br;
        const char* clock;
    } refusals[] = {
        {"above the available amount", QString::number(available), own, kBrGangnam, nullptr},
        {"during the bank's pause", "10000", own, kBrGangnam, "23:30:00"},
        {"to another account", "10000", {own[0], "99999999", own[2]}, kBrGangnam, nullptr},
        {"to another holder", "10000", {own[0], own[1], "홍길동"}, kBrGangnam, nullptr},
        {"for another branch", "10000", own, demo_org::kBrSeocho, nullptr},
        {"above the limit", "10000000", own, kBrGangnam, nullptr},
        {"below the minimum", "1999", own, kBrGangnam, nullptr},
    };
    const QString ledgerCount = QStringLiteral("SELECT COUNT(*) FROM cash_ledger");
    const QString before = db.scalar(ledgerCount);
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // Set anew for every case, so the 23:30 of one does not carry over and refuse the next for
        // the wrong reason.
        setClock(day + (r.clock ? QString::fromLatin1(r.clock) : QStringLiteral("22:00:00")));
        const PageInfo page = send(*link, r.amount, r.payTo, r.br);
        EXPECT_NE(page.code, QStringLiteral("1"));
        EXPECT_FALSE(page.message.isEmpty());
    }
    auto store = loggedIn(QStringLiteral("store22"));
    EXPECT_NE(send(*store, "10000", own, kBrGangnam).code, QStringLiteral("1"));
    // Compared after all refusals, the store user's included: none of them may leave a ledger row
    // behind.
    EXPECT_EQ(db.scalar(ledgerCount), before);

    setClock(day + QStringLiteral("22:00:00"));
    // The counterpart of the refusals: the same account, branch and hour with nothing altered must
    // go through.
    ASSERT_EQ(send(*link, "10000", own, kBrGangnam).code, QStringLiteral("1"));
    const QStringList last = db.query(QStringLiteral("SELECT item, amount, balance FROM cash_ledger ORDER BY seq DESC "
                                                     "LIMIT 1"))
                                 .value(0);
    EXPECT_EQ(last, (QStringList{"출금", "-10000", QString::number(account[3].toLongLong() - 10000)}));
    // The next search shows it among the day's withdrawals, the detail as the day's last movement.
    const QList<QStringList> today = rows(*link, kBranchDaily, {kHd1, kBrGangnam, dayDigits, dayDigits});
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today[0][5], last[2]);
    // Offset 0 reads from the start and yields one portion, so last() is the withdrawal only while
    // the range holds no more movements than a portion takes.
    const QList<QStringList> detail = rows(*link, kBranchDetail, {kHd1, kBrGangnam, dayDigits, "0", seededDay(1)});
    ASSERT_FALSE(detail.isEmpty());
    EXPECT_EQ(detail.last()[3], QStringLiteral("출금"));
    EXPECT_EQ(detail.last()[5], QStringLiteral("-10000"));
}

} // namespace
