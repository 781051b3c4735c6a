// The rider board's call on the demo server: every counsellor's desk sends it at its start, and
// each rider's completed, dispatched and picked-up orders of the business day come with it. A big
// day holds a hundred thousand orders, so they must be counted from an index that gives each
// rider's orders of the day in order, never by reading every order's row of the day and sorting
// the day by rider.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/handler_registry.h"
#include "demo/server/server_clock.h"
#include "tests/demo/seeded_demo.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kRiderBoardProc = QStringLiteral("SP_CSC_0106_V_20131205");

struct DayCounts {
    QString done, sent, picked;
};

// Each rider's orders of the business day by status, counted the plain way.
QHash<QString, DayCounts> countedByHand(Db& db) {
    const QDateTime start(businessDayOf(koreaNow(db)), QTime(9, 0));
    const QStringList day{start.toString(kServerStampFormat), start.addDays(1).toString(kServerStampFormat)};
    QHash<QString, DayCounts> counts;
    for (const QStringList& r :
         db.query(QStringLiteral("SELECT rider_code, SUM(status = '3'), SUM(status IN ('2', '4', '17')), "
                                 "SUM(status = '13') FROM orders WHERE accept_at >= ? AND accept_at < ? "
                                 "GROUP BY rider_code"),
                  day))
        counts.insert(r.value(0), DayCounts{r.value(1), r.value(2), r.value(3)});
    return counts;
}

// The query plan of each statement the handler ran on the orders, as SQLite would run it again.
QStringList ordersPlans(Db& db) {
    QStringList plans;
    for (const QStringList& s :
         db.query(QStringLiteral("SELECT sql FROM sqlite_stmt WHERE instr(sql, 'orders') > 0 AND "
                                 "instr(sql, 'riders') > 0 AND instr(sql, 'sqlite_stmt') = 0"))) {
        const QString sql = s.value(0);
        QStringList lines;
        for (const QStringList& step :
             db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, QStringList(sql.count(u'?'))))
            lines.append(step.value(3));
        plans.append(lines.join(QLatin1Char('\n')));
    }
    return plans;
}

TEST(RiderBoardCall, TheDaysRunsOfEachRiderAreCountedFromAnIndexInRiderOrder) {
    SeededDemo demo;
    Db& db = demo.db;
    const ProcHandler& handler = demo.registry.find(kRiderBoardProc)->handler;
    const QHash<QString, DayCounts> expected = countedByHand(db);
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE status IN ('3', '13', '2')")).toInt(), 10)
        << "a day whose riders have runs to count";
    struct Case {
        const char* title;
        QString user;
        QString branchOnly;   // the only branch whose riders come, or "" for every branch
    };
    const QList<Case> cases{{"a counsellor's whole call centre", QStringLiteral("counsel10"), QString()},
                            {"a branch user", QStringLiteral("branch30"), demo_org::kBrGangnam}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ServerSession session = sessionOf(db, c.user);
        const AccessScope scope(db, session);
        ProcContext ctx{db, session, QStringList(13), scope, &procSchema(kRiderBoardProc)};
        const ProcReply reply = handler(ctx);
        ASSERT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        const ProcSchema& schema = procSchema(kRiderBoardProc);
        const int rider = schema.column(u"riderCode"), branch = schema.column(u"brCode");
        const int done = schema.column(u"completedToday"), sent = schema.column(u"dispatchedToday"),
                  picked = schema.column(u"pickedUpToday");
        int withRuns = 0;
        for (const QStringList& row : reply.rows) {
            SCOPED_TRACE(row.value(rider).toStdString());
            if (!c.branchOnly.isEmpty())
                EXPECT_EQ(row.value(branch), c.branchOnly);
            const DayCounts want = expected.value(row.value(rider), DayCounts{"0", "0", "0"});
            EXPECT_EQ(row.value(done), want.done);
            EXPECT_EQ(row.value(sent), want.sent);
            EXPECT_EQ(row.value(picked), want.picked);
            withRuns += want.done != QLatin1String("0") ? 1 : 0;
        }
        EXPECT_GT(withRuns, 0) << "some rider of the reply has completed orders today";
    }
    const QStringList plans = ordersPlans(db);
    ASSERT_FALSE(plans.isEmpty());
    for (const QString& plan : plans) {
        SCOPED_TRACE(plan.toStdString());
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE FOR GROUP BY"))) << "the day is not sorted by rider";
        EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("SEARCH orders USING COVERING INDEX \\S+ "
                                                                    "\\(rider_code=\\? AND accept_at>\\? AND "
                                                                    "accept_at<\\?\\)"))))
            << "each rider's orders of the day come from an index alone";
    }
}

} // namespace
