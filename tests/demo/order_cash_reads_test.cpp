// Every save of an order brings its cash ledger lines to what the order now stands for, on the
// thread that writes for every desk: what that costs must not grow with the ledger, whose lines
// grow with every order of every day. Its cost is read from SQLite's own counters of the
// statements that name the ledger (statement_counters.h).
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/handler_registry.h"
#include "demo/server/order_store.h"
#include "tests/demo/seeded_demo.h"
#include "tests/demo/statement_counters.h"

#include <gtest/gtest.h>

namespace {

const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kUser = QStringLiteral("branch32");

// One order through completion, back out of it and completed again: each step posts or takes
// back the order's lines, reading what the ledger holds for it first.
TEST(OrderCashReads, AnOrdersSaveReadsOnlyItsOwnLedgerLines) {
    SeededDemo demo;
    Db& db = demo.db;
    const qint64 lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_ledger")).toLongLong();
    ASSERT_GT(lines, 1000) << "a ledger long enough to tell reading it from not";
    const QString orderNo = addDemoOrder(db, demo_org::kStore1, kUser, QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_FALSE(orderNo.isEmpty());
    db.run(QStringLiteral("UPDATE orders SET agency_fee = '3500', service_fee = '1000' WHERE order_no = ?"), {orderNo});
    ServerSession session = sessionOf(db, kUser);
    const AccessScope scope(db, session);
    const ProcHandler& changeStatus = demo.registry.find(kChangeStatus)->handler;
    const struct {
        const char* title;
        const char* from;
        const char* to;
        bool standing;   // the order's lines stand in the ledger after the step
    } steps[] = {
        {"completed", "2", "3", true},
        {"back to dispatched", "3", "2", false},
        {"completed again", "2", "3", true},
    };
    const auto linesOfOrder = [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE order_no = ? AND order_no <> ''"),
                         {orderNo})
            .toInt();
    };
    const auto standingAmount = [&] {
        return db.scalar(QStringLiteral("SELECT COALESCE(SUM(ABS(total)), 0) FROM (SELECT SUM(amount) AS total FROM "
                                        "cash_ledger WHERE order_no = ? AND order_no <> '' GROUP BY unit_kind, "
                                        "category)"),
                         {orderNo})
            .toLongLong();
    };
    int linesBefore = linesOfOrder();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        const StatementWork before = statementWork(db, QStringLiteral("cash_ledger"));
        ProcContext ctx{db, session,
                        {orderNo, QString::fromLatin1(step.to), kUser, QString::fromLatin1(step.from)},
                        scope, &procSchema(kChangeStatus)};
        const ProcReply reply = changeStatus(ctx);
        const StatementWork after = statementWork(db, QStringLiteral("cash_ledger"));
        ASSERT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        EXPECT_GT(linesOfOrder(), linesBefore) << "the step posted the order's lines";
        EXPECT_EQ(standingAmount() != 0, step.standing);
        EXPECT_EQ(after.fullScanSteps - before.fullScanSteps, 0) << "no statement read the whole ledger";
        EXPECT_LT(after.steps - before.steps, lines) << "fewer steps than the ledger's lines";
        linesBefore = linesOfOrder();
    }
}

} // namespace
