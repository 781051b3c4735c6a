// The order search's kept elements: a search that takes them answers exactly what a search
// that writes every row anew answers, whoever wrote the orders since, however soon, and
// whichever numbers the caller may see; and a search never answers an order older than a
// write that ended before it began, while readers search beside the writes.
#include "demo/server/access_scope.h"
#include "demo/server/handler_registry.h"
#include "demo/server/order_row_cache.h"
#include "demo/server/order_search_rules.h"
#include "demo/server/reply_page.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/seeded_demo.h"

#include <QDateTime>
#include <atomic>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using Rows = QList<QStringList>;

// The board's search of the business day, every kind and status, by position as it sends it.
QStringList daySearch(Db& db) { return daySearchValues(businessDayOf(koreaNow(db))); }

// A seeded database, a reader connection to it as the server's readers have, and the search.
class OrderRowCacheTest : public ::testing::Test {
protected:
    void SetUp() override { reader.openForReading(demo.db.path()); }

    // The day's rows for the user, through `db`, with the kept elements given (none: every row
    // written anew).
    Rows search(Db& db, const QString& userId, OrderRowCache* kept) {
        ServerSession session = sessionOf(db, userId);
        const AccessScope scope(db, session);
        const QStringList values = daySearch(db);
        ProcContext ctx{db, session, values, scope, &procSchema(kOrderSearchProc), kept};
        const ProcReply reply = answerInPlace(demo.registry.find(kOrderSearchProc)->handler, ctx);
        EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        return rowsOf(buildElementPages(reply.code, reply.message, reply.elements, 500));
    }
    // The same search through the kept elements and written anew: they must agree row for row.
    Rows searchBothWays(const QString& userId) {
        const Rows fromKept = search(reader, userId, kept.get());
        EXPECT_EQ(fromKept, search(reader, userId, nullptr)) << userId.toStdString();
        return fromKept;
    }
    static QString valueOf(const Rows& rows, const QString& orderNo, int field) {
        for (const QStringList& row : rows)
            if (row.value(0) == orderNo)
                return row.value(field);
        return QStringLiteral("(no such row)");
    }

    SeededDemo demo;
    Db reader;
    std::unique_ptr<OrderRowCache> kept = std::make_unique<OrderRowCache>();
};

constexpr int kCustomerName = 10;

// Writes an order's customer name as a writer of the case would; the name goes out in its row.
struct Writer {
    const char* name;
    std::function<void(Db& server, const QString& path, const QString& orderNo, const QString& text)> write;
};

TEST_F(OrderRowCacheTest, AnOrderWrittenAfterItsElementWasKeptIsReadAsWritten) {
    const auto update = [](Db& db, const QString& orderNo, const QString& text) {
        db.run(QStringLiteral("UPDATE orders SET cust_name = ? WHERE order_no = ?"), {text, orderNo});
    };
    const Writer writers[] = {
        {"the server's own connection", [&](Db& server, const QString&, const QString& order, const QString& text) {
             update(server, order, text);
         }},
        // Nothing but the name changes, within the same second: no change time tells them apart.
        {"twice within a second, the change time untouched",
         [&](Db& server, const QString&, const QString& order, const QString& text) {
             update(server, order, text + QStringLiteral(" (first)"));
             update(server, order, text);
         }},
        {"another connection, as another process writes",
         [&](Db&, const QString& path, const QString& order, const QString& text) {
             Db other;
             other.open(path);
             update(other, order, text);
         }},
        {"in a transaction with other orders",
         [&](Db& server, const QString&, const QString& order, const QString& text) {
             Db::Transaction tx(server);
             server.run(QStringLiteral("UPDATE orders SET remark = remark || '.' WHERE order_no <> ?"), {order});
             update(server, order, text);
             tx.commit();
         }},
    };
    const Rows before = searchBothWays(QStringLiteral("counsel10"));
    ASSERT_GT(before.size(), 10);
    int round = 0;
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // Every search keeps the elements; the order is written after its element was kept.
        const QString orderNo = before.at(++round * 3).value(0);
        searchBothWays(QStringLiteral("counsel10"));
        const QString text = QStringLiteral("고객 %1").arg(round);
        w.write(demo.db, demo.db.path(), orderNo, text);
        const Rows after = searchBothWays(QStringLiteral("counsel10"));
        EXPECT_EQ(valueOf(after, orderNo, kCustomerName), text);
    }
}

// A row id freed by a delete comes back with the next insert: the kept element of the order
// deleted must not answer for the new one.
TEST_F(OrderRowCacheTest, ANewOrderUnderTheRowIdOfADeletedOneIsReadAsItIs) {
    Db& db = demo.db;
    const Rows day = searchBothWays(QStringLiteral("counsel10"));
    ASSERT_FALSE(day.isEmpty());
    const auto addCopy = [&](const QString& orderNo, const QString& name) {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.copied"));
        db.run(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM orders WHERE order_no = ?"),
               {day.first().value(0)});
        db.run(QStringLiteral("UPDATE temp.copied SET order_no = ?, cust_name = ?"), {orderNo, name});
        db.exec(QStringLiteral("INSERT INTO orders SELECT * FROM temp.copied"));
        return db.scalar(QStringLiteral("SELECT rowid FROM orders WHERE order_no = ?"), {orderNo});
    };
    const QString firstRowId = addCopy(QStringLiteral("9999999901"), QStringLiteral("먼저 온 고객"));
    EXPECT_EQ(valueOf(searchBothWays(QStringLiteral("counsel10")), QStringLiteral("9999999901"), kCustomerName),
              QStringLiteral("먼저 온 고객"));
    db.run(QStringLiteral("DELETE FROM orders WHERE order_no = '9999999901'"));
    ASSERT_EQ(addCopy(QStringLiteral("9999999901"), QStringLiteral("나중 고객")), firstRowId)
        << "the case needs the row id to come back";
    EXPECT_EQ(valueOf(searchBothWays(QStringLiteral("counsel10")), QStringLiteral("9999999901"), kCustomerName),
              QStringLiteral("나중 고객"));
}

// One kept element answers callers who may see the customer's numbers and callers who may
// not, in whichever order they come; each gets its own.
TEST_F(OrderRowCacheTest, CallersWithAndWithoutTheNumbersEachGetTheirOwn) {
    Db& db = demo.db;
    const auto setNumbersRight = [&](bool allowed) {
        const char* from = allowed ? "0201020" : "0201021";
        const char* to = allowed ? "0201021" : "0201020";
        db.run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = 'branch30'"),
               {QString::fromLatin1(from), QString::fromLatin1(to)});
    };
    constexpr int kCustomerTel = 8;
    const auto maskedNumbers = [](const Rows& rows) {
        int masked = 0;
        for (const QStringList& row : rows)
            masked += row.value(kCustomerTel).contains(QLatin1Char('*')) ? 1 : 0;
        return masked;
    };
    for (const bool allowedFirst : {true, false}) {
        SCOPED_TRACE(allowedFirst ? "the caller with the right first" : "the caller without it first");
        kept = std::make_unique<OrderRowCache>();
        Rows withRight, without;
        for (const bool allowed : {allowedFirst, !allowedFirst, allowedFirst}) {
            setNumbersRight(allowed);
            (allowed ? withRight : without) = searchBothWays(QStringLiteral("branch30"));
        }
        ASSERT_EQ(withRight.size(), without.size());
        EXPECT_EQ(maskedNumbers(without), without.size()) << "every number masked without the right";
        EXPECT_LT(maskedNumbers(withRight), withRight.size() / 2) << "only shared calls masked with it";
    }
}

// Readers search beside a writer that changes one order again and again: a search never
// answers an older name than the last write that had ended when the search began.
TEST_F(OrderRowCacheTest, SearchesBesideWritesNeverAnswerAnOlderRow) {
    Db& db = demo.db;
    const Rows day = searchBothWays(QStringLiteral("counsel10"));
    ASSERT_FALSE(day.isEmpty());
    const QString orderNo = day.at(day.size() / 2).value(0);
    constexpr int kWrites = 150;
    std::atomic<int> written{0};
    std::atomic<bool> done{false};
    std::atomic<int> wentBack{0};
    std::atomic<int> searches{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            Db mine;
            mine.openForReading(db.path());
            while (!done) {
                const int before = written.load();
                const QString name = valueOf(search(mine, QStringLiteral("counsel10"), kept.get()), orderNo, kCustomerName);
                if (name.mid(1).toInt() < before)
                    ++wentBack;
                ++searches;
            }
        });
    }
    for (int n = 1; n <= kWrites; ++n) {
        db.run(QStringLiteral("UPDATE orders SET cust_name = ? WHERE order_no = ?"),
               {QStringLiteral("n%1").arg(n), orderNo});
        written = n;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    done = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(wentBack.load(), 0);
    EXPECT_GT(searches.load(), 3);
    EXPECT_EQ(valueOf(searchBothWays(QStringLiteral("counsel10")), orderNo, kCustomerName),
              QStringLiteral("n%1").arg(kWrites));
}

} // namespace
