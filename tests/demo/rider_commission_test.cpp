// A completion takes its rider's commissions by the rider's commission groups (the seeded
// groups: 300 won up to a fee of 3,000, 10 % above), posts them to the rider's cash ledger and
// shows them in the rider profit report's commission columns; leaving completion takes them
// back, and a completed order whose fees stand posts nothing again, whatever the rules became.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "tests/demo/fixed_clock_desk.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using demo_org::kStore1;

const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kDispatch = QStringLiteral("SP_CSC_0213_V_20130927");
const QString kProfit = QStringLiteral("SP_CSC_0431_V_20140206");
const QString kRider = QStringLiteral("W0101");

class RiderCommission : public FixedClockDesk {
protected:
    // The rider's line of the profit report over the current business day, as the rider window
    // reads it: fields 5 to 9 (completed orders, service fees, delivery fees, their commissions).
    QStringList profitLine() {
        const QDate day = businessDayOf(QDateTime::fromString(now, kServerStampFormat));
        const PageInfo page =
            call(*link, kProfit, {demo_org::kHd1, demo_org::kBrGangnam, day.toString("yyyyMMdd090000"),
                                  day.addDays(1).toString("yyyyMMdd090000"), "", "2",
                                  db.scalar(QStringLiteral("SELECT staff_no FROM riders WHERE rider_code = ?"), {kRider})});
        EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        for (const QStringList& row : page.rows)
            if (row.value(2) == kRider)
                return row.mid(5, 5);
        ADD_FAILURE() << "no line of the rider";
        return {};
    }
    qint64 riderCash() {
        return db.scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = ?"), {kRider}).toLongLong();
    }
    DbRows postedSince(const QString& seq) {
        return db.query(QStringLiteral("SELECT at, rider_code, kind, item, amount, memo, br_code, order_no, handler, "
                                       "seeded FROM rider_cash_ledger WHERE seq > ? ORDER BY seq"),
                        {seq});
    }
    QString lastSeq() { return db.scalar(QStringLiteral("SELECT IFNULL(MAX(seq), 0) FROM rider_cash_ledger")); }

};

TEST_F(RiderCommission, ACompletionTakesTheRidersCommissionsAndLeavingItGivesThemBack) {
    const struct {
        const char* name;
        const char* kind;
        qint64 agencyFee, serviceFee;
        const char* feeKind;
        const char* feeItem;
        qint64 feeCut, serviceCut;
    } cases[] = {
        {"delivery fee within the fixed band", "2", 2500, 1000, "2", "배달대행", 300, 300},
        {"delivery fee above 3,000", "2", 4500, 0, "2", "배달대행", 450, 0},
        {"quick service", "3", 8000, 4000, "4", "퀵대행", 800, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString orderNo = addDemoOrder(db, kStore1, kUser, QString::fromLatin1(c.kind), QStringLiteral("1"));
        ASSERT_FALSE(orderNo.isEmpty());
        db.run(QStringLiteral("UPDATE orders SET agency_fee = ?, service_fee = ? WHERE order_no = ?"),
               {QString::number(c.agencyFee), QString::number(c.serviceFee), orderNo});
        ASSERT_EQ(call(*link, kDispatch, {orderNo, kRider, kUser, "17", "1"}).code, QStringLiteral("1"));
        const QStringList before = profitLine();
        const qint64 cashBefore = riderCash();
        const QString brCode = db.scalar(QStringLiteral("SELECT br_code FROM riders WHERE rider_code = ?"), {kRider});
        const auto line = [&](const char* kind, const char* item, qint64 amount) {
            return QStringList{now, kRider, QString::fromLatin1(kind), QString::fromUtf8(item), QString::number(amount),
                               QString(), brCode, orderNo, kUser, QStringLiteral("0")};
        };
        const auto lines = [&](int sign) {
            DbRows out;
            if (c.feeCut)
                out.append(line(c.feeKind, c.feeItem, -sign * c.feeCut));
            if (c.serviceCut)
                out.append(line("3", "봉사료", -sign * c.serviceCut));
            return out;
        };

        QString seq = lastSeq();
        ASSERT_EQ(call(*link, kChangeStatus, {orderNo, "3", kUser, "17"}).code, QStringLiteral("1"));
        EXPECT_EQ(postedSince(seq), lines(1));
        EXPECT_EQ(riderCash(), cashBefore - c.feeCut - c.serviceCut);
        // The report's line: one more order, its fees, and the commissions taken on them.
        const QStringList after = profitLine();
        EXPECT_EQ(after, (QStringList{QString::number(before.value(0).toLongLong() + 1),
                                      QString::number(before.value(1).toLongLong() + c.serviceFee),
                                      QString::number(before.value(2).toLongLong() + c.agencyFee),
                                      QString::number(before.value(3).toLongLong() - c.serviceCut),
                                      QString::number(before.value(4).toLongLong() - c.feeCut)}));

        // The rules change; status 3 again stands on the same fees: nothing is posted.
        db.run(QStringLiteral("UPDATE rider_commission_rules SET percent = '20.00', fixed_fee = 500"));
        seq = lastSeq();
        ASSERT_EQ(call(*link, kChangeStatus, {orderNo, "3", kUser, "3"}).code, QStringLiteral("1"));
        EXPECT_EQ(postedSince(seq), DbRows{});
        db.run(QStringLiteral("UPDATE rider_commission_rules SET percent = CASE WHEN from_fee = 0 THEN '0.00' ELSE "
                              "'10.00' END, fixed_fee = CASE WHEN from_fee = 0 THEN 300 ELSE 0 END"));

        // Back to dispatched: the commissions are given back, and the report is as before.
        seq = lastSeq();
        ASSERT_EQ(call(*link, kChangeStatus, {orderNo, "2", kUser, "3"}).code, QStringLiteral("1"));
        EXPECT_EQ(postedSince(seq), lines(-1));
        EXPECT_EQ(riderCash(), cashBefore);
        EXPECT_EQ(profitLine(), before);
    }
}

} // namespace
