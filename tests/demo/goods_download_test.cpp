// The goods download as every reach of user gets it: its rows in store and goods order, read
// straight off the goods index, so the first page never waits for a sort of the whole reply.
#include "demo/server/access_scope.h"
#include "demo/server/handler_registry.h"
#include "demo/server/schema.h"
#include "tests/demo/seeded_demo.h"

#include <gtest/gtest.h>

namespace {

TEST(GoodsDownload, RowsComeInReplyOrderWithoutASort) {
    SeededDemo demo;
    Db& db = demo.db;
    HandlerRegistry& registry = demo.registry;
    for (const char* id : {"counsel10", "store20", "branch30", "dist40", "sys70"}) {
        SCOPED_TRACE(id);
        const QStringList user = db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users "
                                                         "WHERE user_id = ?"),
                                          {QString::fromLatin1(id)})
                                     .value(0);
        ASSERT_EQ(user.size(), 4);
        Session session{QString::fromLatin1(id), user.at(0), user.at(1), user.at(2), user.at(3)};
        const AccessScope scope(db, session);
        const QStringList values;
        ProcContext ctx{db, session, values, scope};
        const ProcReply reply = answerInPlace(registry.find(QStringLiteral("SP_CSC_0104_V_20140113"))->handler, ctx);
        ASSERT_FALSE(reply.streamSql.isEmpty());

        QStringList plan;
        for (const QStringList& step : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + reply.streamSql,
                                                reply.streamParams))
            plan.append(step.value(3));
        EXPECT_FALSE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("TEMP B-TREE")))
            << plan.join(QLatin1Char('\n')).toStdString();

        const DbRows rows = db.query(reply.streamSql, reply.streamParams);
        EXPECT_FALSE(rows.isEmpty());
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QStringList before{rows.at(i - 1).at(1), rows.at(i - 1).at(2)};
            const QStringList after{rows.at(i).at(1), rows.at(i).at(2)};
            ASSERT_LT(before, after) << "row " << i;
        }
    }
}

} // namespace
