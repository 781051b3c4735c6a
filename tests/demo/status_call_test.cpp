// The status bar's call on the demo server: every desk sends it with each refresh, so what it
// costs must not grow with the cash ledger, whose lines grow with every order of every day.
// Its cost is read from SQLite's own counters of the statements it ran (sqlite_stmt): the
// sorts it made and the virtual-machine steps it took, beside the ledger lines it answers for.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/handler_registry.h"
#include "tests/demo/seeded_demo.h"
#include "tests/demo/statement_counters.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

const QString kStatusProc = QStringLiteral("SP_CSC_0112_V_20131209");

// Each selection the status bar asks for: the whole organisation, a distributor, a branch, a
// store user's own store. The cash it must show is the units' last ledger balance, which every
// posting copies into the unit's own cash column; the lines are those the answer stands on.
TEST(StatusCall, AUnitsCashCostsTheSameHoweverLongItsLedger) {
    SeededDemo demo;
    Db& db = demo.db;
    const ProcHandler& handler = demo.registry.find(kStatusProc)->handler;
    struct Case {
        const char* title;
        QString user;
        QStringList values;   // level, distributor, branch, store
        QString cashSql;
        QString linesSql;
    };
    const QString allCash = QStringLiteral("SELECT SUM(CAST(cash AS INTEGER)) FROM branches");
    const QList<Case> cases{
        {"every branch", QStringLiteral("counsel10"), {QStringLiteral("10"), {}, {}, {}}, allCash,
         QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE unit_kind = 'BR'")},
        {"a distributor's branches", QStringLiteral("counsel10"), {QStringLiteral("10"), demo_org::kHd1, {}, {}},
         QStringLiteral("SELECT SUM(CAST(cash AS INTEGER)) FROM branches WHERE hd_code = '%1'").arg(demo_org::kHd1),
         QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE unit_kind = 'BR' AND hd_code = '%1'")
             .arg(demo_org::kHd1)},
        {"a branch", QStringLiteral("counsel10"), {QStringLiteral("10"), demo_org::kHd1, demo_org::kBrGangnam, {}},
         QStringLiteral("SELECT cash FROM branches WHERE br_code = '%1'").arg(demo_org::kBrGangnam),
         QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE unit_kind = 'BR' AND br_code = '%1'")
             .arg(demo_org::kBrGangnam)},
        {"a store user's own store", QStringLiteral("store20"), {QStringLiteral("20"), {}, {}, {}},
         QStringLiteral("SELECT cash FROM stores WHERE st_code = '%1'").arg(demo_org::kStore1),
         QStringLiteral("SELECT COUNT(*) FROM cash_ledger WHERE unit_kind = 'ST' AND st_code = '%1'")
             .arg(demo_org::kStore1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ServerSession session = sessionOf(db, c.user);
        const AccessScope scope(db, session);
        const qint64 lines = db.scalar(c.linesSql).toLongLong();
        ASSERT_GT(lines, 100) << "a ledger long enough to tell reading it from not";
        const StatementWork before = statementWork(db, QStringLiteral("cash_ledger"));
        ProcContext ctx{db, session, c.values, scope, &procSchema(kStatusProc)};
        const ProcReply reply = handler(ctx);
        const StatementWork after = statementWork(db, QStringLiteral("cash_ledger"));
        ASSERT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        ASSERT_EQ(reply.rows.size(), 1);
        EXPECT_EQ(reply.rows[0].value(2), db.scalar(c.cashSql));
        EXPECT_EQ(after.sorts - before.sorts, 0) << "a unit's last line is found without sorting its lines";
        EXPECT_LT(after.steps - before.steps, lines) << "fewer steps than the ledger lines answered for";
    }
}

} // namespace
