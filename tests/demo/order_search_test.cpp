// The board's search on the demo server: a refresh that sends the stamp of its last reply gets
// exactly the orders of the asked day changed since that second, whichever way the server
// reads them.
#include "demo/server/access_scope.h"
#include "demo/server/handler_registry.h"
#include "demo/server/order_search_rules.h"
#include "demo/server/order_store.h"
#include "demo/server/reply_page.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_server_test.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/seeded_demo.h"
#include "tests/support/schema_order_call.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSearchProc = QStringLiteral("SP_CSC_0201_V_20140124");

// The reply's rows as they go out, whichever way the handler gave them.
QByteArrayList pagesOf(const ProcReply& reply) {
    return reply.elements.count() > 0 ? buildElementPages(reply.code, reply.message, reply.elements, 500)
                                      : buildReplyPages(reply.code, reply.message, reply.rows, 500);
}

// Values by position as the board sends them: the day's orders of every kind and status.
QStringList searchValues(const QString& from, const QString& to, const QString& stamp) {
    QStringList v(18);
    v[4] = QStringLiteral("1,2,3,4,");
    v[5] = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
    v[6] = stamp;
    v[9] = from;
    v[10] = to;
    v[15] = v[17] = QStringLiteral("N");
    return v;
}

// A seeded demo and its counsellor's search of the business day, answered in place.
struct CounsellorsDay {
    static ServerSession sessionOf(Db& db) {
        const QStringList user =
            db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE user_id = 'counsel10'"))
                .value(0);
        EXPECT_EQ(user.size(), 4);
        return ServerSession{QStringLiteral("counsel10"), user.value(0), user.value(1), user.value(2), user.value(3)};
    }
    ProcReply answer(const QStringList& values) {
        ProcContext ctx{db, session, values, scope, &procSchema(kSearchProc)};
        const ProcReply reply = answerInPlace(demo.registry.find(kSearchProc)->handler, ctx);
        EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        return reply;
    }

    SeededDemo demo;
    Db& db = demo.db;
    ServerSession session = sessionOf(db);
    const AccessScope scope{db, session};
    const QDate day = businessDayOf(koreaNow(db));
    const QString from = day.toString(QStringLiteral("yyyyMMdd"));
    const QString to = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
};

TEST(OrderSearch, ARefreshGetsTheOrdersChangedSinceItsStamp) {
    CounsellorsDay counsellor;
    Db& db = counsellor.db;
    const auto search = [&](const QString& stamp) {
        const ProcReply reply = counsellor.answer(searchValues(counsellor.from, counsellor.to, stamp));
        QSet<QString> orders;
        QByteArrayList numbers;
        for (const QStringList& row : rowsOf(pagesOf(reply))) {
            orders.insert(row.value(0));
            numbers.append(row.value(0).toUtf8());
        }
        // In order-number order, as the board expects them, each order once.
        for (qsizetype i = 1; i < numbers.size(); ++i)
            EXPECT_LT(numbers.at(i - 1), numbers.at(i)) << "row " << i;
        return orders;
    };
    // Order numbers alike in their first eight bytes, one of them the start of another, still
    // come in byte order.
    const QStringList alike = {QStringLiteral("9999999901"), QStringLiteral("99999999"), QStringLiteral("999999991"),
                               QStringLiteral("9999999"), QStringLiteral("999999990")};
    const QList<QString> picked = search(QString()).values();
    ASSERT_GT(picked.size(), 10);
    for (qsizetype i = 0; i < alike.size(); ++i)
        db.run(QStringLiteral("UPDATE orders SET order_no = ? WHERE order_no = ?"), {alike.at(i), picked.at(i)});
    const QSet<QString> day_ = search(QString());
    ASSERT_GT(day_.size(), 10);
    for (const QString& number : alike)
        EXPECT_TRUE(day_.contains(number)) << number.toStdString();

    // The change times of the day's orders, to cut at: before all, within, after all.
    QStringList changed;
    for (const QString& order : day_)
        changed.append(db.scalar(QStringLiteral("SELECT changed_at FROM orders WHERE order_no = ?"), {order}));
    changed.sort();
    const QDateTime first = QDateTime::fromString(changed.first(), kServerStampFormat);
    const QDateTime middle = QDateTime::fromString(changed.at(changed.size() / 2), kServerStampFormat);
    const QDateTime last = QDateTime::fromString(changed.last(), kServerStampFormat);
    for (const QDateTime& cut : {first.addSecs(-1), middle, last, last.addSecs(1)}) {
        const QString cutText = cut.toString(kServerStampFormat);
        SCOPED_TRACE(cutText.toStdString());
        QSet<QString> expected;
        for (const QString& order : day_)
            if (db.scalar(QStringLiteral("SELECT changed_at FROM orders WHERE order_no = ?"), {order}) >= cutText)
                expected.insert(order);
        EXPECT_EQ(search(cut.toString(QStringLiteral("yyyyMMddHHmmss"))), expected);
    }
}

// The search's statuses and service kinds pick the orders whose status and kind, read as
// numbers as SQLite casts a text, are among them: texts alike as numbers ("05", " 5", "5x") and
// texts of no number ("" reads as 0) are picked or left exactly as SQLite's own cast says.
TEST(OrderSearch, StatusesAndKindsPickByTheNumberTheTextReadsAs) {
    CounsellorsDay counsellor;
    Db& db = counsellor.db;
    const QDate day = counsellor.day;
    const QString dayStart = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00");
    const QString dayEnd = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00");
    const auto numbersOf = [&](const QString& sql, const QStringList& params) {
        QStringList numbers;
        for (const QStringList& row : db.query(sql, params))
            numbers.append(row.value(0));
        return numbers;
    };
    const auto search = [&](const QStringList& values) {
        QStringList found;
        for (const QStringList& row : rowsOf(pagesOf(counsellor.answer(values))))
            found.append(row.value(0));
        return found;
    };
    const QStringList ofDay = numbersOf(
        QStringLiteral("SELECT order_no FROM orders WHERE accept_at >= ? AND accept_at < ? ORDER BY order_no"),
        {dayStart, dayEnd});
    // The user reaches every order of the day: the rows below are picked by the codes alone.
    ASSERT_EQ(search(searchValues(counsellor.from, counsellor.to, QString())), ofDay);
    const QStringList odd = {QStringLiteral("05"), QStringLiteral(" 5"), QStringLiteral("5x"), QStringLiteral("+3"),
                             QStringLiteral(""),   QStringLiteral("x"),  QStringLiteral("2.9"), QStringLiteral("011")};
    ASSERT_GT(ofDay.size(), 2 * odd.size());
    for (qsizetype i = 0; i < odd.size(); ++i) {
        db.run(QStringLiteral("UPDATE orders SET status = ? WHERE order_no = ?"), {odd.at(i), ofDay.at(2 * i)});
        db.run(QStringLiteral("UPDATE orders SET kind = ? WHERE order_no = ?"), {odd.at(i), ofDay.at(2 * i + 1)});
    }
    const struct {
        const char* statuses;
        const char* kinds;
    } cases[] = {
        {"1,11,4,2,17,3,13,18,6,19,14,9,5,", "1,2,3,4,"},
        {"5,", "1,2,3,4,"},
        {"0,3,", "2,"},
        {"11,2,", "0,5,3,"},
        {"x,5,", "4,y,"},
        {"", "1,2,3,4,"},
        {"1,11,4,2,17,3,13,18,6,19,14,9,5,", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.statuses) + " / " + c.kinds);
        QStringList values = searchValues(counsellor.from, counsellor.to, QString());
        values[5] = QString::fromLatin1(c.statuses);
        values[4] = QString::fromLatin1(c.kinds);
        const AccessScope::Condition statuses = codeListCondition(QStringLiteral("status"), values[5]);
        const AccessScope::Condition kinds = codeListCondition(QStringLiteral("kind"), values[4]);
        const QStringList expected = numbersOf(
            QStringLiteral("SELECT order_no FROM orders WHERE accept_at >= ? AND accept_at < ? AND ") + statuses.sql +
                QStringLiteral(" AND ") + kinds.sql + QStringLiteral(" ORDER BY order_no"),
            QStringList{dayStart, dayEnd} + statuses.params + kinds.params);
        EXPECT_EQ(search(values), expected);
    }
}

// A server started just after the business day turned has moved the last day's seeds into the
// new one behind its clock: a board's refresh after its full load brings nothing while nothing
// changes, then only the order that changed.
class OrderSearchAfterTheTurn : public DemoServerTest {};

TEST_F(OrderSearchAfterTheTurn, AnIdleRefreshBringsNothingAndAChangeItsOrderAlone) {
    server.stop();
    QDate day;
    QString clock;
    int dayOrders = 0;
    {
        Db db;
        db.open(server.dbPath());
        const QDate seeded = lastSeedDay(db).day;
        day = seeded.addDays(1);
        dayOrders = db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE accept_at >= ? AND accept_at < ?"),
                              {QDateTime(seeded, QTime(9, 0)).toString(kServerStampFormat),
                               QDateTime(day, QTime(9, 0)).toString(kServerStampFormat)})
                        .toInt();
        clock = QDateTime(day, QTime(9, 0, 1)).toString(kServerStampFormat);
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {clock});
    }
    ASSERT_GT(dayOrders, 10);
    ASSERT_TRUE(server.restart()) << server.errors().toStdString();

    // Nothing that happened to an order lies ahead of the clock.
    for (const char* column : {"first_accept_at", "accept_at", "dispatch_at", "pickup_at", "complete_at", "cancel_at",
                               "last_update", "changed_at"})
        EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM orders WHERE %1 > ?").arg(QLatin1String(column)), {clock}),
                  QStringLiteral("0"))
            << column;
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE changed_at > ? AND order_no IN "
                                     "(SELECT order_no FROM orders)"),
                      {clock}),
              QStringLiteral("0"));

    auto board = as(QStringLiteral("sys70"));
    const QString from = day.toString(QStringLiteral("yyyyMMdd"));
    const QString to = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    const PageInfo full = call(*board, kSearchProc, searchValues(from, to, QString()));
    ASSERT_EQ(full.code, QStringLiteral("1")) << full.message.toStdString();
    EXPECT_EQ(full.rows.size(), dayOrders) << "the moved day is whole";
    const QString stamp = QString(full.returnValue).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    ASSERT_EQ(stamp.size(), 14) << full.returnValue.toStdString();

    const PageInfo idle = call(*board, kSearchProc, searchValues(from, to, stamp));
    ASSERT_EQ(idle.code, QStringLiteral("1")) << idle.message.toStdString();
    EXPECT_TRUE(idle.rows.isEmpty()) << idle.rows.size() << " orders came again";

    const QString changed = dbValue(
        QStringLiteral("SELECT MIN(order_no) FROM orders WHERE ord_br_code = '20001' AND status = '1' AND accept_at >= ?"),
        {QDateTime(day, QTime(9, 0)).toString(kServerStampFormat)});
    ASSERT_FALSE(changed.isEmpty());
    auto desk = as(QStringLiteral("branch30"));
    const PageInfo moved =
        send(*desk, callInSchemaOrder(QStringLiteral("SP_CSC_0209_V_20130927"), {changed, "5", "branch30", "1"}));
    ASSERT_EQ(moved.code, QStringLiteral("1")) << moved.message.toStdString();
    const PageInfo refresh = call(*board, kSearchProc, searchValues(from, to, stamp));
    ASSERT_EQ(refresh.code, QStringLiteral("1"));
    ASSERT_EQ(refresh.rows.size(), 1);
    EXPECT_EQ(refresh.rows.first().value(0), changed);
}

// The server sends one whole-day reply to every desk whose rows it decides alike, and never one
// desk's rows to another: two counsellors of one call centre with the same rights get one
// reply; a counsellor without the right to see customer numbers, a branch user of another
// branch, a counsellor of another call centre and a counsellor asking for the orders they
// took alone each get their own rows,
// even when asking at the same moment as a desk whose read is under way or just done.
class OrderSearchSharing : public DemoServerTest {
protected:
    // A user like `from`, with other codes and rights: the 'set' assignments of an UPDATE.
    void addUser(const QString& id, const QString& from, const QString& set) {
        Db db;
        db.open(server.dbPath());
        db.exec(QStringLiteral("CREATE TEMP TABLE u AS SELECT * FROM users WHERE user_id = '%1';"
                               "UPDATE u SET user_id = '%2'%3;"
                               "INSERT INTO users SELECT * FROM u; DROP TABLE u;")
                    .arg(from, id, set.isEmpty() ? QString() : QStringLiteral(", ") + set));
    }
    static QString withNumberRights(bool on) {
        const char* const from = on ? "0" : "1";
        const char* const to = on ? "1" : "0";
        return QStringLiteral("rights = replace(replace(rights, '020102%1', '020102%2'), '020103%1', '020103%2')")
            .arg(QLatin1String(from), QLatin1String(to));
    }
    // Every time the database changes, the server reads afresh for the next call.
    void writeSomething() {
        static int n = 0;
        dbRun(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('sharing_test', '%1')").arg(++n));
    }
    QString day;
    QStringList searchValues(bool ownOrders) const {
        QStringList v(18);
        v[4] = QStringLiteral("1,2,3,4,");
        v[5] = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
        v[9] = day;
        v[11] = ownOrders ? QStringLiteral("Y") : QString();
        v[15] = v[17] = QStringLiteral("N");
        return v;
    }
    // The user id and other codes the call names go as each desk sends them: its own.
    QStringList valuesOf(const QString& id, bool ownOrders) const {
        QStringList v = searchValues(ownOrders);
        v[13] = id;
        return v;
    }
    QString today() {
        Db db;
        db.open(server.dbPath());
        return businessDayOf(koreaNow(db)).toString(QStringLiteral("yyyyMMdd"));
    }
    QList<QStringList> rowsFrom(PlainLink& link) {
        const QByteArrayList pages = link.readReply();
        EXPECT_FALSE(pages.isEmpty());
        EXPECT_EQ(readPage(pages.value(0)).code, QStringLiteral("1"));
        return rowsOf(pages);
    }
};

TEST_F(OrderSearchSharing, OneReplyForDesksWhoseRowsAreAlikeNeverForOthers) {
    day = today();
    addUser(QStringLiteral("share11"), QStringLiteral("counsel10"), withNumberRights(true));
    addUser(QStringLiteral("share12"), QStringLiteral("counsel10"), withNumberRights(true));
    addUser(QStringLiteral("share13"), QStringLiteral("counsel10"), withNumberRights(false));
    addUser(QStringLiteral("share33"), QStringLiteral("branch30"), QStringLiteral("br_code = '20003'"));
    // A second call centre, of the second distributor's branch.
    dbRun(QStringLiteral("UPDATE branches SET cc_code = '40002' WHERE br_code = '20004'"));
    addUser(QStringLiteral("share14"), QStringLiteral("counsel10"), withNumberRights(true) + ", cc_code = '40002'");
    struct Pair {
        const char* label;
        const char *first, *second;
        bool ownOrders;
        bool alike;   // whether the two desks' rows are the same
    };
    const Pair pairs[] = {
        {"two counsellors of one call centre", "share11", "share12", false, true},
        {"a counsellor without the numbers' rights", "share11", "share13", false, false},
        {"branch users of two branches", "branch30", "share33", false, false},
        {"counsellors of two call centres", "share11", "share14", false, false},
        {"counsellors asking for their own orders", "counsel10", "share11", true, false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.label);
        const QString first = QString::fromLatin1(p.first);
        const QString second = QString::fromLatin1(p.second);
        auto a = as(first);
        auto b = as(second);
        // Each desk's rows as it gets them alone.
        writeSomething();
        a->write(procFrame(kSearchProc, valuesOf(first, p.ownOrders)));
        const QList<QStringList> aloneA = rowsFrom(*a);
        writeSomething();
        b->write(procFrame(kSearchProc, valuesOf(second, p.ownOrders)));
        const QList<QStringList> aloneB = rowsFrom(*b);
        ASSERT_EQ(aloneA == aloneB, p.alike) << aloneA.size() << " and " << aloneB.size() << " rows";
        ASSERT_FALSE(aloneA.isEmpty());
        // Then both at once, each way round, with nothing written between.
        for (const bool firstAsks : {true, false}) {
            writeSomething();
            PlainLink& one = firstAsks ? *a : *b;
            PlainLink& other = firstAsks ? *b : *a;
            one.write(procFrame(kSearchProc, valuesOf(firstAsks ? first : second, p.ownOrders)));
            other.write(procFrame(kSearchProc, valuesOf(firstAsks ? second : first, p.ownOrders)));
            const QList<QStringList> rowsOne = rowsFrom(one);
            const QList<QStringList> rowsOther = rowsFrom(other);
            EXPECT_EQ(rowsOne, firstAsks ? aloneA : aloneB);
            EXPECT_EQ(rowsOther, firstAsks ? aloneB : aloneA);
            // And after the first's read is done.
            other.write(procFrame(kSearchProc, valuesOf(firstAsks ? second : first, p.ownOrders)));
            EXPECT_EQ(rowsFrom(other), firstAsks ? aloneB : aloneA);
        }
    }
}

// Each order's customer numbers come masked exactly as the caller's office and rights say,
// order by order: a shared call (another branch's order for a branch user, another
// distributor's for a distributor user) always, every order when the caller lacks the right of
// the order's day (today's, or the earlier days'), none otherwise. A counsellor's office shares
// no order, so only its rights count; a branch user's day holds both kinds of order.
TEST(OrderSearch, EachOrdersNumbersAreMaskedByTheCallersOfficeAndRights) {
    struct Case {
        const char* user;
        bool todayRight;
        bool earlierRight;
        int daysBack;                // the business day searched: today, or one before
        bool sharedCallsAmongThem;   // the day holds orders the office shares and orders it does not
    };
    const Case cases[] = {
        {"counsel10", true, true, 0, false},  {"counsel10", false, false, 0, false},
        {"counsel10", true, false, 0, false}, {"counsel10", false, true, 0, false},
        {"counsel10", true, false, 1, false}, {"counsel10", false, true, 1, false},
        {"branch30", true, true, 0, true},    {"branch30", false, false, 0, true},
        {"branch30", true, false, 0, true},   {"branch30", false, true, 1, true},
        {"dist40", true, true, 0, false},     {"dist40", false, true, 0, false},
    };
    SeededDemo demo;
    Db& db = demo.db;
    const QDate today = businessDayOf(koreaNow(db));
    const ProcSchema& schema = procSchema(kSearchProc);
    const qsizetype tel = schema.column(u"customerTel1");
    const qsizetype orderHd = schema.column(u"orderHdCode");
    const qsizetype orderBr = schema.column(u"orderBrCode");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << (c.todayRight ? " with" : " without") << " today's right,"
                                        << (c.earlierRight ? " with" : " without") << " the earlier days', "
                                        << c.daysBack << " days back");
        const QDate day = today.addDays(-c.daysBack);
        const QStringList values = searchValues(day.toString(QStringLiteral("yyyyMMdd")),
                                                day.addDays(1).toString(QStringLiteral("yyyyMMdd")), QString());
        const bool dayRight = c.daysBack == 0 ? c.todayRight : c.earlierRight;
        const QString user = QString::fromLatin1(c.user);
        const auto right = [](const char* menu, bool on) {
            return QStringLiteral("replace(%2, '%1%3', '%1%4')")
                .arg(QLatin1String(menu), QStringLiteral("%1"), on ? QStringLiteral("0") : QStringLiteral("1"),
                     on ? QStringLiteral("1") : QStringLiteral("0"));
        };
        db.run(QStringLiteral("UPDATE users SET rights = ") +
                   right("020102", c.todayRight).arg(right("020103", c.earlierRight).arg(QStringLiteral("rights"))) +
                   QStringLiteral(" WHERE user_id = ?"),
               {user});
        const QStringList u =
            db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE user_id = ?"), {user})
                .value(0);
        ASSERT_EQ(u.size(), 4);
        ServerSession session{user, u.at(0), u.at(1), u.at(2), u.at(3)};
        const AccessScope scope(db, session);
        ProcContext ctx{db, session, values, scope, &schema};
        const ProcReply reply = answerInPlace(demo.registry.find(kSearchProc)->handler, ctx);
        ASSERT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        const int level = u.at(0).toInt();
        int numbered = 0;
        int shared = 0;
        for (const QStringList& row : rowsOf(pagesOf(reply))) {
            const QString number = row.value(tel);
            if (number.isEmpty())
                continue;
            ++numbered;
            const QString hd = row.value(orderHd);
            const QString br = row.value(orderBr);
            const bool sharedCall = level >= 30 && level <= 32   ? !br.isEmpty() && br != u.at(2)
                                    : level >= 40 && level <= 42 ? !hd.isEmpty() && hd != u.at(1)
                                                                 : false;
            shared += sharedCall ? 1 : 0;
            EXPECT_EQ(number.contains(QLatin1Char('*')), sharedCall || !dayRight)
                << "order " << row.value(0).toStdString() << " of " << br.toStdString();
        }
        EXPECT_GT(numbered, 10) << "orders with numbers in the day";
        if (c.sharedCallsAmongThem) {
            EXPECT_GT(shared, 0);
            EXPECT_LT(shared, numbered);
        }
    }
}

// The search judges each order's business day from its stamp without a date parser; it must
// read every stamp as the parser and the server's clock do, and refuse what they refuse.
TEST(OrderSearch, AStampsBusinessDayIsTheClocksOwn) {
    const char* stamps[] = {"2026-12-15 09:00:00", "2026-12-15 08:59:59", "2026-12-15 00:00:00",
                            "2026-12-15 23:59:59", "2024-02-29 10:00:00", "2024-03-01 03:00:00",
                            "2026-01-01 08:00:00", "2023-02-29 10:00:00", "2026-13-01 10:00:00",
                            "2026-12-15 24:00:00", "2026-12-15 10:60:00", "2026-12-15T10:00:00",
                            "2026-12-15 10:00",    "2026-12-15 1a:00:00", "",
                            "20261215100000",      "2026-12-15 10:00:00 "};
    for (const char* stamp : stamps) {
        SCOPED_TRACE(stamp);
        const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(stamp), kServerStampFormat);
        const QDate expected = parsed.isValid() ? businessDayOf(parsed) : QDate();
        EXPECT_EQ(businessDayOfStamp(QByteArrayView(stamp)), expected);
    }
}

// The server's own shared-call rule, by which it masks customer numbers: distributor users
// share the orders of other distributors, branch users those of other branches.
TEST(OrderSearchRules, SharedCallByTheUsersLevel) {
    const struct {
        const char* level;
        const char* orderHd;
        const char* orderBr;
        bool shared;
    } cases[] = {
        {"40", "H2", "B1", true},  {"42", "H1", "B2", false}, {"41", "", "B2", false},
        {"30", "H2", "B2", true},  {"32", "H2", "B1", false}, {"31", "H2", "", false},
        {"20", "H2", "B2", false}, {"43", "H2", "B2", false}, {"x", "H2", "B2", false},
        {" 30 ", "H1", "B2", true},
    };
    for (const auto& c : cases) {
        const UserOffice office(QString::fromLatin1(c.level), QStringLiteral("H1"), QStringLiteral("B1"));
        EXPECT_EQ(office.sharesOrderOf(QByteArrayView(c.orderHd), QByteArrayView(c.orderBr)), c.shared)
            << c.level << ' ' << c.orderHd << ' ' << c.orderBr;
    }
}

TEST(OrderSearchRules, StampOfTheCall) {
    EXPECT_EQ(searchStamp(QStringLiteral("2026-12-15 10:20:30")), QStringLiteral("20261215102030"));
    EXPECT_EQ(searchStamp(QStringLiteral("20261215102030")), QStringLiteral("20261215102030"));
    EXPECT_EQ(searchStamp(QStringLiteral("2026-13-15 10:20:30")), QString()) << "no month 13";
    EXPECT_EQ(searchStamp(QStringLiteral("2026121510203")), QString());
    EXPECT_EQ(searchStamp(QString()), QString());
}

} // namespace
