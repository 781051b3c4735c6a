// The stand-in's cash ledger follows the orders: each business day of the seeded ledger holds
// the fee lines of the orders completed in it and no others, and a completion, a cancel and a
// return from completion sent through the wire post and take back an order's lines in the
// store's and the branch's ledgers and balances, so the settlement window's day is the day's
// orders.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

using demo_org::kBrGangnam;
using demo_org::kHd1;
using demo_org::kStore1;

const QString kBranchDaily = QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY");
const QString kStoreDaily = QStringLiteral("SP_CSC_0704_GET_ST_CASH_DAILY");
const QString kStoreDetail = QStringLiteral("SP_CSC_0706_V_20131004");
const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kCancel = QStringLiteral("SP_CSC_0208_V_20130927");
const QString kUser = QStringLiteral("branch32");

// The head office's and the distributor's shares the demo branches pay, in percent: of the
// delivery fee (5 + 3) and of the service charge (2 + 1).
constexpr qint64 kDeliveryFeeShare = 8;
constexpr qint64 kServiceChargeShare = 3;

// A day's fee columns: the store grid's 배달가맹비, 배달대행료, 주문가맹비, 주문대행수수료 (reply
// columns 12 to 15) and the branch grid's 배달가맹비, 배달대행료, 배달대행수수료, 주문가맹비,
// 주문대행수수료, 봉사료수수료, 공유수수료 (reply columns 8 to 14).
struct DayFees {
    QList<qint64> store = QList<qint64>(4, 0);
    QList<qint64> branch = QList<qint64>(7, 0);
};

class OrderCashLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        db.open(server.dbPath());
        link = std::make_unique<PlainLink>();
        ASSERT_TRUE(link->connectTo(server.port()));
        ASSERT_EQ(logIn(*link, kUser).code, QStringLiteral("1"));
    }

    QList<QStringList> rows(const QString& proc, const QStringList& values) {
        const PageInfo page = call(*link, proc, values);
        EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        return page.rows;
    }

    // What the settlement must show for each business day, worked out from the orders alone:
    // a completed order is charged to the store that pays for it (the delivery-agency store,
    // the performing store of order agency) and collected by that store's branch.
    QHash<QString, DayFees> feesFromOrders() {
        QHash<QString, DayFees> days;
        for (const QStringList& o : db.query(QStringLiteral(
                 "SELECT o.complete_at, o.kind, s.st_code, s.br_code, CAST(o.agency_fee AS INTEGER), "
                 "CAST(o.service_fee AS INTEGER), CAST(s.fee_dlv_won AS INTEGER), CAST(s.fee_order_won AS INTEGER) "
                 "FROM orders o JOIN stores s ON s.st_code = CASE WHEN o.kind = '2' THEN o.agency_st_code "
                 "WHEN o.kind IN ('1', '4') THEN o.perf_st_code END WHERE o.status = '3'"))) {
            const QString day = businessDayOf(QDateTime::fromString(o[0], kServerStampFormat))
                                    .toString(QStringLiteral("yyyyMMdd"));
            const bool delivery = o[1] == QLatin1String("2");
            const qint64 fee = o[4].toLongLong(), service = o[5].toLongLong();
            const qint64 member = delivery ? o[6].toLongLong() : o[7].toLongLong();
            DayFees& d = days[day];
            if (o[2] == kStore1) {
                d.store[delivery ? 0 : 2] -= member;
                d.store[1] -= fee;
            }
            if (o[3] == kBrGangnam) {
                d.branch[delivery ? 0 : 3] += member;
                d.branch[1] += fee;
                d.branch[2] -= fee * kDeliveryFeeShare / 100;
                d.branch[5] -= service * kServiceChargeShare / 100;
            }
        }
        return days;
    }

    static QList<qint64> numbers(const QStringList& row, int from, int count) {
        QList<qint64> out;
        for (int i = from; i < from + count; ++i)
            out.append(row.value(i).toLongLong());
        return out;
    }

    // The store's and the branch's daily rows over the days give the fees of the orders, and
    // a day without a row had no completed order.
    void expectDaysMatchOrders(const QString& from, const QString& to) {
        const QHash<QString, DayFees> expected = feesFromOrders();
        QSet<QString> storeDays, branchDays;
        for (const QStringList& r : rows(kStoreDaily, {kHd1, kBrGangnam, kStore1, from, to})) {
            EXPECT_EQ(numbers(r, 12, 4), expected.value(r[8]).store) << "store, " << r[8].toStdString();
            storeDays.insert(r[8]);
        }
        for (const QStringList& r : rows(kBranchDaily, {kHd1, kBrGangnam, from, to})) {
            EXPECT_EQ(numbers(r, 8, 7), expected.value(r[4]).branch) << "branch, " << r[4].toStdString();
            branchDays.insert(r[4]);
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (it.key() < from || it.key() > to)
                continue;
            if (it.value().store != DayFees().store)
                EXPECT_TRUE(storeDays.contains(it.key())) << "store, " << it.key().toStdString();
            if (it.value().branch != DayFees().branch)
                EXPECT_TRUE(branchDays.contains(it.key())) << "branch, " << it.key().toStdString();
        }
    }

    qint64 balanceOf(const QString& kind, const QString& code) {
        const QString column = kind == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
        const QString table = kind == QLatin1String("BR") ? QStringLiteral("branches") : QStringLiteral("stores");
        // The unit's cash column and its ledger's last balance agree.
        const QString cash = db.scalar(QStringLiteral("SELECT cash FROM %1 WHERE %2 = ?").arg(table, column), {code});
        EXPECT_EQ(cash, db.scalar(QStringLiteral("SELECT balance FROM cash_ledger WHERE unit_kind = ? AND %1 = ? "
                                                 "ORDER BY seq DESC LIMIT 1")
                                      .arg(column),
                                  {kind, code}));
        return cash.toLongLong();
    }

    DemoServerProcess server;
    Db db;
    std::unique_ptr<PlainLink> link;
};

TEST_F(OrderCashLedgerTest, EverySeededDayHoldsTheFeesOfItsCompletedOrders) {
    const QDate today = lastSeedDay(db).day;
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE status = '3' AND kind = '2' AND "
                                       "agency_st_code = ? AND complete_at >= ?"),
                        {kStore1, QDateTime(today.addDays(-119), QTime(9, 0)).toString(kServerStampFormat)})
                  .toInt(),
              20);
    expectDaysMatchOrders(today.addDays(-119).toString(QStringLiteral("yyyyMMdd")),
                          today.toString(QStringLiteral("yyyyMMdd")));
}

// Every unit, not only the fixture's: each completed order of the seeded days has the lines its
// fees make (the seed's, whatever re-priced the seeded orders since), and each unit's balances
// follow its lines one after another to its cash.
TEST_F(OrderCashLedgerTest, EverySeededOrdersLinesAreItsFeesAndEveryBalanceFollowsItsLines) {
    const QDate today = lastSeedDay(db).day;
    const QString first = QDateTime(today.addDays(-120), QTime(9, 0)).toString(kServerStampFormat);
    // order, unit kind, unit code, category -> amount
    QMap<std::tuple<QString, QString, QString, QString>, qint64> expected, posted;
    for (const QStringList& o : db.query(QStringLiteral(
             "SELECT o.order_no, o.kind, s.st_code, s.br_code, CAST(o.agency_fee AS INTEGER), "
             "CAST(o.service_fee AS INTEGER), CAST(s.fee_dlv_won AS INTEGER), CAST(s.fee_order_won AS INTEGER) "
             "FROM orders o JOIN stores s ON s.st_code = CASE WHEN o.kind = '2' THEN o.agency_st_code "
             "WHEN o.kind IN ('1', '4') THEN o.perf_st_code END WHERE o.status = '3' AND o.complete_at >= ?"),
             {first})) {
        const bool delivery = o[1] == QLatin1String("2");
        const qint64 fee = o[4].toLongLong(), service = o[5].toLongLong();
        const qint64 member = delivery ? o[6].toLongLong() : o[7].toLongLong();
        const QString memberCategory = delivery ? QStringLiteral("dlv_member") : QStringLiteral("ord_member");
        const auto add = [&](const char* unit, const QString& code, const QString& category, qint64 amount) {
            if (amount != 0)
                expected[{o[0], QString::fromLatin1(unit), code, category}] += amount;
        };
        add("ST", o[2], QStringLiteral("dlv_fee"), -fee);
        add("ST", o[2], memberCategory, -member);
        add("BR", o[3], QStringLiteral("dlv_fee"), fee);
        add("BR", o[3], memberCategory, member);
        add("BR", o[3], QStringLiteral("dlv_comm"), -fee * kDeliveryFeeShare / 100);
        add("BR", o[3], QStringLiteral("svc_comm"), -service * kServiceChargeShare / 100);
    }
    for (const QStringList& l : db.query(QStringLiteral("SELECT order_no, unit_kind, CASE unit_kind WHEN 'BR' THEN br_code "
                                                        "ELSE st_code END, category, SUM(amount) FROM cash_ledger WHERE "
                                                        "order_no <> '' GROUP BY 1, 2, 3, 4")))
        if (l[4].toLongLong() != 0)
            posted[{l[0], l[1], l[2], l[3]}] = l[4].toLongLong();
    ASSERT_GT(expected.size(), 1000);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto& [order, unit, code, category] = it.key();
        EXPECT_EQ(posted.value(it.key()), it.value()) << order.toStdString() << " " << unit.toStdString() << " "
                                                      << code.toStdString() << " " << category.toStdString();
    }
    for (auto it = posted.cbegin(); it != posted.cend(); ++it)
        EXPECT_TRUE(expected.contains(it.key())) << std::get<0>(it.key()).toStdString() << " has a line and no fee";

    // Each line's balance is the one before it and its amount; the last is the unit's cash.
    QHash<QString, qint64> last;
    int broken = 0;
    for (const QStringList& l : db.query(QStringLiteral("SELECT unit_kind || CASE unit_kind WHEN 'BR' THEN br_code ELSE "
                                                        "st_code END, amount, balance, seq FROM cash_ledger ORDER BY seq"))) {
        const auto before = last.constFind(l[0]);
        if (before != last.cend() && *before + l[1].toLongLong() != l[2].toLongLong() && ++broken <= 5)
            ADD_FAILURE() << l[0].toStdString() << " line " << l[3].toStdString() << ": " << *before << " + "
                          << l[1].toStdString() << " != " << l[2].toStdString();
        last[l[0]] = l[2].toLongLong();
    }
    EXPECT_EQ(broken, 0);
    for (const QStringList& u : db.query(QStringLiteral("SELECT 'BR' || br_code, cash FROM branches UNION ALL "
                                                        "SELECT 'ST' || st_code, cash FROM stores")))
        if (last.contains(u[0]))
            EXPECT_EQ(QString::number(last.value(u[0])), u[1]) << u[0].toStdString();
}

// A ledger row as stored, without its sequence number and balance (the server's own).
QStringList ledgerRow(const QString& kind, const QString& st, const char* item, const char* category, qint64 amount,
                      const QString& at, const QString& memo, const QString& orderNo) {
    return {kind, kHd1, kBrGangnam, st, at, QString::fromUtf8(item), QString::fromLatin1(category),
            QString::number(amount), memo, orderNo, kUser, QStringLiteral("0")};
}

TEST_F(OrderCashLedgerTest, CompletionPostsTheOrdersLinesAndLeavingItTakesThemBack) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {now});
    const QString today = businessDayOf(QDateTime::fromString(now, kServerStampFormat)).toString(QStringLiteral("yyyyMMdd"));
    const QString tomorrow = QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyyMMdd"));
    const qint64 deliveryMember = db.scalar(QStringLiteral("SELECT fee_dlv_won FROM stores WHERE st_code = ?"), {kStore1}).toLongLong();
    const qint64 orderMember = db.scalar(QStringLiteral("SELECT fee_order_won FROM stores WHERE st_code = ?"), {kStore1}).toLongLong();
    ASSERT_GT(deliveryMember, 0);
    ASSERT_GT(orderMember, 0);

    const struct {
        const char* name;
        const char* kind;
        std::function<PageInfo(PlainLink&, const QString&)> leave;
    } cases[] = {
        {"delivery agency, then cancelled", "2",
         [](PlainLink& desk, const QString& no) { return call(desk, kCancel, {no, "03", "고객취소", kUser, "3"}); }},
        {"order agency passed to delivery, then back to dispatched", "4",
         [](PlainLink& desk, const QString& no) { return call(desk, kChangeStatus, {no, "2", kUser, "3"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString orderNo = addDemoOrder(db, kStore1, kUser, QString::fromLatin1(c.kind), QStringLiteral("2"));
        ASSERT_FALSE(orderNo.isEmpty());
        const qint64 fee = 3500, service = 1000;
        db.run(QStringLiteral("UPDATE orders SET agency_fee = ?, service_fee = ? WHERE order_no = ?"),
               {QString::number(fee), QString::number(service), orderNo});
        const bool delivery = QLatin1String(c.kind) == QLatin1String("2");
        const qint64 member = delivery ? deliveryMember : orderMember;
        const char* memberItem = delivery ? "배달가맹비정산" : "주문가맹비정산";
        const char* memberCategory = delivery ? "dlv_member" : "ord_member";
        const qint64 storeBefore = balanceOf(QStringLiteral("ST"), kStore1);
        const qint64 branchBefore = balanceOf(QStringLiteral("BR"), kBrGangnam);
        const QString lastSeq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));

        // The lines one way (sign 1) or the other, sorted as the query below sorts them.
        const auto lines = [&](int sign, const QString& memo) {
            QList<QStringList> out = {
                ledgerRow("BR", "", memberItem, memberCategory, sign * member, now, memo, orderNo),
                ledgerRow("BR", "", "배달대행수수료정산", "dlv_comm", -sign * fee * kDeliveryFeeShare / 100, now, memo, orderNo),
                ledgerRow("BR", "", "배달대행료캐쉬정산", "dlv_fee", sign * fee, now, memo, orderNo),
                ledgerRow("BR", "", "봉사료수수료정산", "svc_comm", -sign * service * kServiceChargeShare / 100, now, memo,
                          orderNo),
                ledgerRow("ST", kStore1, memberItem, memberCategory, -sign * member, now, memo, orderNo),
                ledgerRow("ST", kStore1, "배달대행료정산", "dlv_fee", -sign * fee, now, memo, orderNo),
            };
            std::sort(out.begin(), out.end(), [](const QStringList& a, const QStringList& b) {
                return std::tie(a[0], a[6]) < std::tie(b[0], b[6]);
            });
            return out;
        };
        const auto postedSince = [&](const QString& seq) {
            return db.query(QStringLiteral("SELECT unit_kind, hd_code, br_code, st_code, at, item, category, amount, "
                                           "memo, order_no, handler, seeded FROM cash_ledger WHERE seq > ? "
                                           "ORDER BY unit_kind, category"),
                            {seq});
        };

        ASSERT_EQ(call(*link, kChangeStatus, {orderNo, "3", kUser, "2"}).code, QStringLiteral("1"));
        EXPECT_EQ(postedSince(lastSeq), lines(1, QStringLiteral("주문완료")));
        const qint64 branchShare = fee + member - fee * kDeliveryFeeShare / 100 - service * kServiceChargeShare / 100;
        EXPECT_EQ(balanceOf(QStringLiteral("ST"), kStore1), storeBefore - fee - member);
        EXPECT_EQ(balanceOf(QStringLiteral("BR"), kBrGangnam), branchBefore + branchShare);
        expectDaysMatchOrders(today, today);
        // The store's ledger detail shows them with the order's number and memo.
        int shown = 0;
        for (const QStringList& r : rows(kStoreDetail, {kHd1, kBrGangnam, kStore1, today, "0", tomorrow}))
            if (r[8] == orderNo) {
                EXPECT_EQ(r[7], QStringLiteral("주문완료"));
                EXPECT_EQ(r[9], kUser);
                ++shown;
            }
        EXPECT_EQ(shown, 2);

        const QString completedSeq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));
        ASSERT_EQ(c.leave(*link, orderNo).code, QStringLiteral("1"));
        EXPECT_EQ(postedSince(completedSeq), lines(-1, QStringLiteral("완료취소")));
        EXPECT_EQ(balanceOf(QStringLiteral("ST"), kStore1), storeBefore);
        EXPECT_EQ(balanceOf(QStringLiteral("BR"), kBrGangnam), branchBefore);
        expectDaysMatchOrders(today, today);
    }
}

// A completed order keeps the rates it was completed with: after the store's fee per order and
// the branch's shares change, an edit that leaves its fees posts nothing, a changed fee posts
// its difference at the old rates, and only a new completion (after 완료취소) takes the new
// ones, as 주문완료.
TEST_F(OrderCashLedgerTest, ACompletedOrderKeepsTheRatesItWasCompletedWith) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {now});
    const qint64 member = db.scalar(QStringLiteral("SELECT fee_dlv_won FROM stores WHERE st_code = ?"), {kStore1}).toLongLong();
    const struct {
        const char* name;
        const char* handler;
        std::function<bool(const QString&)> touch;   // an edit that leaves the order completed
    } cases[] = {
        {"status 3 again from a desk", "branch32",
         [&](const QString& no) { return call(*link, kChangeStatus, {no, "3", kUser, "3"}).code == QLatin1String("1"); }},
        {"an edit as another user", "store20",
         [&](const QString& no) { return changeDemoOrder(db, no, QStringLiteral("store20"), {QStringLiteral("3"), {}}); }},
    };
    QStringList orders;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        orders.append(addDemoOrder(db, kStore1, kUser, QStringLiteral("2"), QStringLiteral("2")));
        db.run(QStringLiteral("UPDATE orders SET agency_fee = '3500', service_fee = '0' WHERE order_no = ?"), {orders.last()});
        ASSERT_EQ(call(*link, kChangeStatus, {orders.last(), "3", kUser, "2"}).code, QStringLiteral("1"));
    }
    // A master's edit of the store's fee per order and of the head office's share of the fee.
    db.run(QStringLiteral("UPDATE stores SET fee_dlv_won = ? WHERE st_code = ?"), {QString::number(member + 500), kStore1});
    db.run(QStringLiteral("UPDATE branches SET ratios = '3,2,10,6,1,2,1,5,3,1,5,2,20,10,3' WHERE br_code = ?"), {kBrGangnam});
    const auto postedSince = [&](const QString& seq) {
        return db.query(QStringLiteral("SELECT unit_kind, hd_code, br_code, st_code, at, item, category, amount, "
                                       "memo, order_no, handler, seeded FROM cash_ledger WHERE seq > ? "
                                       "ORDER BY unit_kind, category"),
                        {seq});
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString& no = orders.at(int(i));
        QString seq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));
        ASSERT_TRUE(cases[i].touch(no));
        EXPECT_EQ(postedSince(seq), QList<QStringList>{});

        // 1,000 more: the fee's lines and the 8% share of it, not the new 9%.
        db.run(QStringLiteral("UPDATE orders SET agency_fee = '4500' WHERE order_no = ?"), {no});
        seq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));
        ASSERT_TRUE(cases[i].touch(no));
        const auto amended = [&](const char* kind, const QString& st, const char* item, const char* category, qint64 amount) {
            QStringList row = ledgerRow(kind, st, item, category, amount, now, QStringLiteral("주문수정"), no);
            row[10] = QString::fromLatin1(cases[i].handler);
            return row;
        };
        EXPECT_EQ(postedSince(seq), (QList<QStringList>{
                                        amended("BR", "", "배달대행수수료정산", "dlv_comm", -(4500 * 8 / 100 - 3500 * 8 / 100)),
                                        amended("BR", "", "배달대행료캐쉬정산", "dlv_fee", 1000),
                                        amended("ST", kStore1, "배달대행료정산", "dlv_fee", -1000),
                                    }));

        // Taken back and completed again: a completion, at today's rates.
        ASSERT_EQ(call(*link, kChangeStatus, {no, "2", kUser, "3"}).code, QStringLiteral("1"));
        seq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));
        ASSERT_EQ(call(*link, kChangeStatus, {no, "3", kUser, "2"}).code, QStringLiteral("1"));
        QList<QStringList> completed = {
            ledgerRow("BR", "", "배달대행수수료정산", "dlv_comm", -4500 * 9 / 100, now, QStringLiteral("주문완료"), no),
            ledgerRow("BR", "", "배달대행료캐쉬정산", "dlv_fee", 4500, now, QStringLiteral("주문완료"), no),
            ledgerRow("BR", "", "배달가맹비정산", "dlv_member", member + 500, now, QStringLiteral("주문완료"), no),
            ledgerRow("ST", kStore1, "배달대행료정산", "dlv_fee", -4500, now, QStringLiteral("주문완료"), no),
            ledgerRow("ST", kStore1, "배달가맹비정산", "dlv_member", -(member + 500), now, QStringLiteral("주문완료"), no),
        };
        EXPECT_EQ(postedSince(seq), completed);
    }
}

// A seeded order a desk completed, and an SMS its branch paid for, on one server day; the
// server starts on the next day and moves the seeds into it. The order's lines move with the
// order, to the day it now stands completed on (its rider's commissions too), and every unit's
// days follow one from the other: each day's closing balance is the one before plus the day's
// lines, and the last is the unit's cash.
TEST_F(OrderCashLedgerTest, ANewDayMovesTheLinesOfTheSeededOrdersDesksCompletedAndEveryClosingFollows) {
    const QDateTime at = koreaNow(db);
    const QDate today = businessDayOf(at);
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
           {at.toString(kServerStampFormat)});
    // A seeded order the fixture's store pays for, out with its rider.
    const QStringList seeded = db.query(QStringLiteral("SELECT order_no, status FROM orders WHERE seeded = 1 AND "
                                                       "((kind = '2' AND agency_st_code = ?1) OR (kind IN ('1', '4') "
                                                       "AND perf_st_code = ?1)) AND status IN ('2', '13', '17') "
                                                       "AND rider_code <> '' ORDER BY order_no LIMIT 1"),
                                        {kStore1})
                                   .value(0);
    ASSERT_EQ(seeded.size(), 2);
    const QString orderNo = seeded.at(0);
    ASSERT_EQ(call(*link, kChangeStatus, {orderNo, "3", kUser, seeded.at(1)}).code, QStringLiteral("1"));
    ASSERT_EQ(call(*link, QStringLiteral("SP_SYS_0206_PUT_SMS_INFO"),
                   {"1", "2", "", "01012345678", "0255501000", "배달 완료", "12", "", ""})
                  .code,
              QStringLiteral("1"));
    ASSERT_NE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE order_no = ?"), {orderNo}),
              QStringLiteral("0"));

    // The next business day, an hour after its start.
    link.reset();
    server.stop();
    const QDate tomorrow = today.addDays(1);
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
           {QDateTime(tomorrow, QTime(10, 0)).toString(kServerStampFormat)});
    ASSERT_TRUE(server.restart()) << server.errors().toStdString();
    link = std::make_unique<PlainLink>();
    ASSERT_TRUE(link->connectTo(server.port()));
    ASSERT_EQ(logIn(*link, kUser).code, QStringLiteral("1"));

    const QString completed = db.scalar(QStringLiteral("SELECT complete_at FROM orders WHERE order_no = ?"), {orderNo});
    ASSERT_EQ(businessDayOfStamp(completed.toUtf8()), tomorrow) << "the order moved with the seeds";
    for (const char* table : {"cash_ledger", "rider_cash_ledger"})
        for (const QStringList& line :
             db.query(QStringLiteral("SELECT at, amount FROM %1 WHERE order_no = ?").arg(QLatin1String(table)), {orderNo}))
            EXPECT_EQ(businessDayOfStamp(line.at(0).toUtf8()), tomorrow)
                << table << " line of " << line.at(1).toStdString() << " at " << line.at(0).toStdString();

    const QString from = today.addDays(-6).toString(QStringLiteral("yyyyMMdd"));
    const QString to = tomorrow.toString(QStringLiteral("yyyyMMdd"));
    const struct {
        const char* unit;
        QString proc;
        QStringList selection;
        int closing, total;   // reply columns
        QList<int> apart;     // reply columns of what moves the balance apart from the total
        QString cashSql;
    } units[] = {
        {"branch", kBranchDaily, {kHd1, kBrGangnam}, 5, 17, {},
         QStringLiteral("SELECT cash FROM branches WHERE br_code = '%1'").arg(kBrGangnam)},
        {"store", kStoreDaily, {kHd1, kBrGangnam, kStore1}, 9, 17, {18, 19},
         QStringLiteral("SELECT cash FROM stores WHERE st_code = '%1'").arg(kStore1)},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        const QList<QStringList> days = rows(u.proc, u.selection + QStringList{from, to});
        ASSERT_GE(days.size(), 3);
        for (qsizetype i = 1; i < days.size(); ++i) {
            qint64 moved = days[i][u.total].toLongLong();
            for (const int column : u.apart)
                moved += days[i][column].toLongLong();
            EXPECT_EQ(days[i][u.closing].toLongLong(), days[i - 1][u.closing].toLongLong() + moved)
                << "the day " << days[i].value(u.closing - 1).toStdString() << " after "
                << days[i - 1].value(u.closing - 1).toStdString();
        }
        EXPECT_EQ(days.last()[u.closing], db.scalar(u.cashSql));
    }
}

} // namespace
