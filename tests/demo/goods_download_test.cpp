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
        ServerSession session{QString::fromLatin1(id), user.at(0), user.at(1), user.at(2), user.at(3)};
        const AccessScope scope(db, session);
        const QStringList values;
        ProcContext ctx{db, session, values, scope, &procSchema(u"SP_CSC_0104_V_20140113")};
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

        // Read in parts, the same rows in the same order, each part off the index too.
        if (QLatin1String(id) == QLatin1String("sys70"))
            EXPECT_GT(reply.streamParts.size(), 1) << "every store's goods are read in parts";
        if (reply.streamParts.isEmpty())
            continue;
        DbRows parted;
        for (const StreamPart& part : reply.streamParts) {
            QStringList partPlan;
            for (const QStringList& step : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + part.sql, part.params))
                partPlan.append(step.value(3));
            EXPECT_FALSE(partPlan.join(QLatin1Char('\n')).contains(QStringLiteral("TEMP B-TREE")))
                << partPlan.join(QLatin1Char('\n')).toStdString();
            parted += db.query(part.sql, part.params);
        }
        EXPECT_EQ(parted, rows);
    }
}

// The sort weight is kept as the text it goes out as. Whatever number a goods row was given,
// the column holds the text that reading the number gave, so the download sends what it sent
// when the column held numbers; a number written later is kept the same way.
TEST(GoodsDownload, SortWeightsAreKeptAsTheTextOfTheirNumber) {
    SeededDemo demo;
    Db& db = demo.db;
    const QString store = db.scalar(QStringLiteral("SELECT st_code FROM goods LIMIT 1"));
    ASSERT_FALSE(store.isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE typeof(sort_weight) <> 'text'")),
              QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE sort_weight <> "
                                       "CAST(CAST(sort_weight AS REAL) AS TEXT)")),
              QStringLiteral("0"));
    // A number written later reads as the number itself reads, as a number column gave it.
    const QString first = QStringLiteral("(SELECT MIN(rowid) FROM goods)");
    for (const char* written : {"1", "2.5", "0.1", "12", "1e20", "-3.25", "123456789.123456789"}) {
        SCOPED_TRACE(written);
        db.run(QStringLiteral("UPDATE goods SET sort_weight = CAST(? AS REAL) WHERE rowid = ") + first,
               {QString::fromLatin1(written)});
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT sort_weight FROM goods WHERE rowid = ") + first),
                  db.scalar(QStringLiteral("SELECT CAST(? AS REAL)"), {QString::fromLatin1(written)}));
    }
}

} // namespace
