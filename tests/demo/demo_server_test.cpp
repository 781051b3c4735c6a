#include "core/link/envelope.h"
#include "core/link/frame.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "demo/server/bulk_priority.h"
#include "demo/server/demo_server.h"
#include "demo/server/read_only_procedures.h"
#include "demo/server/reply_page.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/seeded_demo.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/plain_link.h"

#include <QEventLoop>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

QByteArray codeListFrame(const QString& group, int paging) {
    return procFrame(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {group, QString(), QString(), QString()}, paging);
}

TEST(DemoServer, CodeListComesInPagesOfPaging) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    link.write(codeListFrame(QStringLiteral("BK"), 5));
    const QByteArrayList pages = link.readReply();
    ASSERT_EQ(pages.size(), 5);   // 22 banks
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const PageInfo p = readPage(pages.at(i));
        EXPECT_EQ(p.code, QStringLiteral("1"));
        EXPECT_EQ(p.curPage, QString::number(i + 1));
        EXPECT_EQ(p.hasMore, i + 1 < pages.size() ? QStringLiteral("Y") : QStringLiteral("N"));
        rows += int(p.rows.size());
    }
    EXPECT_EQ(rows, 22);
    const PageInfo first = readPage(pages.first());
    EXPECT_EQ(first.rows.first().value(1), QStringLiteral("002"));
    EXPECT_EQ(first.rows.first().value(3), QStringLiteral("산업은행"));
}

TEST(DemoServer, FaultSwitchesKeepThePayloadsIntact) {
    DemoServerProcess plain;
    ASSERT_TRUE(plain.started());
    PlainLink ref;
    ASSERT_TRUE(ref.connectTo(plain.port()));
    ASSERT_EQ(logIn(ref, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    ref.write(codeListFrame(QStringLiteral("A3"), 10));
    const QByteArrayList expected = ref.readReply();
    ASSERT_EQ(expected.size(), 3);

    const struct {
        const char* option;
        bool manyReads;
    } cases[] = {{"--split-pages", true}, {"--coalesce-pages", false}, {"--delay-ms=200", false}};
    for (const auto& c : cases) {
        DemoServerProcess server({QString::fromLatin1(c.option)});
        ASSERT_TRUE(server.started()) << c.option;
        PlainLink link;
        ASSERT_TRUE(link.connectTo(server.port()));
        ASSERT_EQ(logIn(link, QStringLiteral("counsel10")).code, QStringLiteral("1"));
        link.write(codeListFrame(QStringLiteral("A3"), 10));
        EXPECT_EQ(link.readReply(), expected) << c.option;
        if (c.manyReads)
            EXPECT_GE(link.readsUsed(), 3) << c.option;
    }
}

TEST(DemoServer, CloseAfterPageDropsTheConnectionMidReply) {
    DemoServerProcess server({QStringLiteral("--close-after-page=2")});
    ASSERT_TRUE(server.started());
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    link.write(codeListFrame(QStringLiteral("BK"), 5));
    EXPECT_EQ(link.readReply(3000).size(), 2);
    EXPECT_TRUE(link.waitClosed());
}

TEST(DemoServer, AnswersKeepAliveMaintenanceAndUnknownProcedures) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started());
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    link.write(BuildRequestFrame(QStringLiteral("9999"), false));
    EXPECT_EQ(link.readReply(), QByteArrayList{"9999"});

    link.write(BuildRequestFrame(BuildProcRequest(QString(), 500, QStringLiteral("SP_NO_SUCH_THING"), 2), false));
    const QByteArrayList unknown = link.readReply();
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_EQ(readPage(unknown.first()).code, QStringLiteral("-1"));
    EXPECT_TRUE(unknown.first().contains("SP_NO_SUCH_THING"));

    DemoServerProcess closed({QStringLiteral("--maintenance")});
    ASSERT_TRUE(closed.started());
    PlainLink m;
    ASSERT_TRUE(m.connectTo(closed.port()));
    m.write(codeListFrame(QStringLiteral("BK"), 5));
    const QByteArrayList pages = m.readReply();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readPage(pages.first()).code, QStringLiteral("0001"));
}

TEST(DemoServer, SurvivesMalformedFrames) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started());
    const QByteArray garbage[] = {
        QByteArray("GET / HTTP/1.0\r\n\r\n"),
        BuildFrame("0000", "<not-an-envelope/>"),
        BuildFrame("0000", "<Mirelo><Service"),
        QByteArray("\x01" "0000" "\x00\x01" "12ab56" "\x02" "x" "\x03", 17),
    };
    for (const QByteArray& g : garbage) {
        PlainLink bad;
        ASSERT_TRUE(bad.connectTo(server.port()));
        bad.write(g);
        EXPECT_TRUE(bad.waitClosed()) << g.toStdString();
    }
    PlainLink good;
    ASSERT_TRUE(good.connectTo(server.port()));
    ASSERT_EQ(logIn(good, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    good.write(codeListFrame(QStringLiteral("A2"), 500));
    const QByteArrayList pages = good.readReply();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readPage(pages.first()).rows.size(), 10);
}

// The goods reply goes out page by page as its rows are read; with a fault switch set the
// same rows come through the whole-reply path. Both must read alike.
TEST(DemoServer, StreamedGoodsPagesMatchTheWholeReplyPath) {
    QList<QList<QStringList>> replies;
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("--delay-ms=1")}}) {
        DemoServerProcess server(args);
        ASSERT_TRUE(server.started());
        PlainLink link;
        ASSERT_TRUE(link.connectTo(server.port()));
        ASSERT_EQ(logIn(link, QStringLiteral("counsel10")).code, QStringLiteral("1"));
        link.write(procFrame(QStringLiteral("SP_CSC_0104_V_20140113"),
                             {QStringLiteral("10001"), QString(), QString(), QStringLiteral("40001"),
                              QStringLiteral("10"), QStringLiteral("counsel10")},
                             1500));
        const QByteArrayList pages = link.readReply(30000);
        ASSERT_GT(pages.size(), 1);
        QList<QStringList> rows;
        for (int i = 0; i < pages.size(); ++i) {
            const PageInfo p = readPage(pages.at(i));
            EXPECT_EQ(p.curPage, QString::number(i + 1));
            EXPECT_EQ(p.hasMore, i + 1 < pages.size() ? QStringLiteral("Y") : QStringLiteral("N"));
            EXPECT_LE(p.rows.size(), 1500);
            rows += p.rows;
        }
        replies.append(rows);
    }
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies.at(0), replies.at(1));
    EXPECT_EQ(replies.at(0).first().size(), 24);   // 23 columns, each followed by the separator
}

// The request helper over a bare socket: the client's own link comes later and
// is tested on its own; this checks that helper and server agree.
class PlainSender : public RequestSender {
public:
    explicit PlainSender(quint16 port) { link.connectTo(port); }
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                     int) override {
        errorCode = 0;
        link.write(BuildRequestFrame(request, loginFlag));
        pages.clear();
        for (const QByteArray& p : link.readReply())
            pages.append(QString::fromUtf8(p));
        return true;
    }
    PlainLink link;
};

TEST(DemoServer, RequestHelperReadsEveryPageOfTheCodeList) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started());
    PlainSender sender(server.port());
    ASSERT_EQ(logIn(sender.link, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    setRequestSender(&sender);
    BoxResponder boxes;
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"))
                                     .set(u"groupCode", QStringLiteral("A3"))
                                     .set(u"spare2", QString())
                                     .set(u"spare3", QString())
                                     .pageSize(4));
    setRequestSender(nullptr);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.pages, 6);
    ASSERT_EQ(r.rows.size(), 23);
    EXPECT_EQ(r.rows.at(0).value(1), QStringLiteral("01"));
    EXPECT_EQ(r.rows.at(0).value(3), QStringLiteral("찌개·탕"));
    EXPECT_EQ(r.rows.at(0).value(5), QStringLiteral("01"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A demo server on a thread of its own over a seeded database of its own, with the test's procedures
// added to its registry.
class ServerOnThread {
public:
    explicit ServerOnThread(std::function<void(HandlerRegistry&)> addProcedures) {
        thread_ = QThread::create([this, add = std::move(addProcedures)] {
            Db db;
            openSeededDatabase(db, dir_.filePath(QStringLiteral("work.db")));
            DemoServer server(db, FaultSwitches{});
            readers_ = server.readerThreads();
            add(server.registry());
            if (server.listen(0))
                port_ = server.port();
            ready_.release();
            QEventLoop loop;
            loop.exec();
        });
        thread_->start();
        ready_.acquire();
    }
    ~ServerOnThread() {
        thread_->quit();
        thread_->wait();
        delete thread_;
    }
    quint16 port() const { return port_; }
    int readers() const { return readers_; }
    QString dbPath() const { return dir_.filePath(QStringLiteral("work.db")); }

private:
    QTemporaryDir dir_;
    QSemaphore ready_;
    std::atomic<quint16> port_{0};
    std::atomic<int> readers_{0};
    QThread* thread_ = nullptr;
};

// A read that tells when it has begun and holds its reader until the test lets it go.
ProcHandler heldRead(QSemaphore& entered, QSemaphore& release) {
    return [&entered, &release](ProcContext&) {
        entered.release();
        release.acquire();
        return ProcReply::rowsOf({{QStringLiteral("held")}});
    };
}

ProcHandler rowOf(const char* text) {
    return [text](ProcContext&) { return ProcReply::rowsOf({{QString::fromLatin1(text)}}); };
}

// Each row ends with a separator, so the split brings one empty column more.
QStringList firstRow(PlainLink& link) { return rowsOf(link.readReply(5000)).value(0).mid(0, 2); }

// A mark the tests write and read back, to see which writes a read saw.
const QString kSetTestMark =
    QStringLiteral("INSERT OR REPLACE INTO server_settings(key, value) VALUES('test_mark', ?)");
QString testMark(Db& db) {
    return db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'test_mark'"));
}
// Writes its first value as the mark.
ProcReply writeTestMark(ProcContext& ctx) {
    ctx.db.run(kSetTestMark, {ctx.values.value(0)});
    return ProcReply::rowsOf({{QStringLiteral("written"), ctx.values.value(0)}});
}

// The day's order elements are written before the server listens: a whole-day search that came
// while a reader was still writing them wrote every one again beside it. Once warmReaders
// returns, every order of the business day is kept at the version the database holds.
TEST(DemoServer, TheDaysOrdersAreKeptBeforeTheServerListens) {
    QTemporaryDir dir;
    Db db;
    openSeededDatabase(db, dir.filePath(QStringLiteral("work.db")));
    DemoServer server(db, FaultSwitches{});
    server.warmReaders(0);
    const QDateTime dayStart(businessDayOf(koreaNow(db)), QTime(9, 0));
    std::vector<OrderRowCache::Wanted> wanted;
    for (const QStringList& r : db.query(QStringLiteral("SELECT rowid, row_version FROM orders WHERE accept_at >= ? "
                                                        "AND accept_at < ?"),
                                         {dayStart.toString(kServerStampFormat),
                                          dayStart.addDays(1).toString(kServerStampFormat)}))
        wanted.push_back({r.at(0).toLongLong(), r.at(1).toLongLong()});
    ASSERT_GT(wanted.size(), 10u) << "a day of orders";
    std::vector<QByteArray> kept;
    std::vector<size_t> missing;
    server.orderRows().take(wanted, kept, missing);
    EXPECT_EQ(missing.size(), 0u) << "orders of the day not kept yet";
}

// Another connection holding the database's write lock for a moment (as a reader does while it
// reads the log's index again in the middle of a commit) makes a save wait, not fail.
TEST(DemoServer, AWriteWaitsForAMomentaryLockInsteadOfFailing) {
    ServerOnThread server([](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
    });
    ASSERT_NE(server.port(), 0);
    PlainLink writer;
    ASSERT_TRUE(writer.connectTo(server.port()));
    Db other;
    other.open(server.dbPath());
    other.run(QStringLiteral("BEGIN IMMEDIATE"));
    QSemaphore sent;
    std::thread release([&] {
        sent.acquire();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.run(QStringLiteral("COMMIT"));
    });
    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("after the lock")}));
    sent.release();
    EXPECT_EQ(firstRow(writer), (QStringList{QStringLiteral("written"), QStringLiteral("after the lock")}));
    release.join();
    Db check;
    check.open(server.dbPath());
    EXPECT_EQ(testMark(check), QStringLiteral("after the lock"));
}

// A handler's slow work (a password hash) runs off the server's thread: while it is held
// every other connection is still answered, and the same connection's next request waits
// behind it so answers keep their order.
TEST(DemoServer, SlowWorkHoldsOnlyItsOwnConnection) {
    QSemaphore release;
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_SLOW"), AccessRule::beforeLogin(), [&](ProcContext&) {
            return ProcReply::afterWork([&] { release.acquire(); }, [](ProcContext& ctx) {
                return ProcReply::rowsOf({{QStringLiteral("slow"), ctx.values.value(0)}});
            });
        });
        registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
    });
    ASSERT_NE(server.port(), 0);

    PlainLink held;
    PlainLink other;
    ASSERT_TRUE(held.connectTo(server.port()));
    ASSERT_TRUE(other.connectTo(server.port()));
    held.write(procFrame(QStringLiteral("SP_TEST_SLOW"), {QStringLiteral("a")}));
    held.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    other.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    EXPECT_EQ(firstRow(other), (QStringList{QStringLiteral("quick"), QString()}));
    release.release();
    EXPECT_EQ(firstRow(held), (QStringList{QStringLiteral("slow"), QStringLiteral("a")}));
    EXPECT_EQ(firstRow(held), (QStringList{QStringLiteral("quick"), QString()}));
}

// The server's bulk work (a password hash, a long reply's rows into frames) runs below the
// threads that answer desks' calls, so a desk room starting at once keeps the desks that already
// work waiting for no CPU behind it; the reads that answer the searches run a few steps below the
// server's own thread, which every call of every desk passes, and above the bulk work.
TEST(DemoServer, BulkWorkRunsBelowTheThreadsThatAnswerDesks) {
    const auto niceRow = [](int nice) { return ProcReply::rowsOf({{QString::number(nice)}}); };
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_ON_SERVER"), AccessRule::beforeLogin(),
                     [&](ProcContext&) { return niceRow(threadNice()); });
        registry.add(QStringLiteral("SP_TEST_ON_READER"), AccessRule::beforeLogin(),
                     [&](ProcContext&) { return niceRow(threadNice()); });
        registry.markReadOnly(QStringLiteral("SP_TEST_ON_READER"));
        registry.add(QStringLiteral("SP_TEST_SLOW_WORK"), AccessRule::beforeLogin(), [&](ProcContext&) {
            auto nice = std::make_shared<std::atomic<int>>(0);
            return ProcReply::afterWork([nice] { *nice = threadNice(); },
                                        [nice, niceRow](ProcContext&) { return niceRow(*nice); });
        });
    });
    ASSERT_NE(server.port(), 0);
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(server.port()));
    const auto niceOf = [&](const char* proc) {
        desk.write(procFrame(QString::fromLatin1(proc), {}));
        return firstRow(desk).value(0).toInt();
    };
    const int serverThread = niceOf("SP_TEST_ON_SERVER");
    EXPECT_EQ(niceOf("SP_TEST_ON_READER"), std::min(serverThread + kReaderNiceSteps, 19));
    EXPECT_EQ(niceOf("SP_TEST_SLOW_WORK"), std::min(serverThread + kBulkNiceSteps, 19));

    // The long replies' pool: its jobs, and the threads they start, run below; a readers' pool a
    // few steps below the thread that made it.
    for (const ReaderPool::Priority priority : {ReaderPool::Priority::Bulk, ReaderPool::Priority::Requests}) {
        ReaderPool pool(server.dbPath(), 1, priority);
        std::atomic<int> job{-100};
        std::atomic<int> started{-100};
        pool.run([&](Db*) {
            job = threadNice();
            std::thread([&] { started = threadNice(); }).join();
        });
        pool.waitForDone();
        const int expected = std::min(
            threadNice() + (priority == ReaderPool::Priority::Bulk ? kBulkNiceSteps : kReaderNiceSteps), 19);
        EXPECT_EQ(job.load(), expected);
        EXPECT_EQ(started.load(), expected);
    }
}

// A read-only procedure is answered on a reader thread with a connection of its own: while
// one read is held there, other connections are answered and may write; a read sees every
// write answered before it; a reader's connection never writes.
TEST(DemoServer, ReadsRunOnReadersBesideOtherConnections) {
    QSemaphore release;
    const QString mark = QStringLiteral("SELECT value FROM server_settings WHERE key = 'test_mark'");
    const QString setMark = QStringLiteral("INSERT OR REPLACE INTO server_settings(key, value) VALUES('test_mark', ?)");
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_READ_HELD"), AccessRule::beforeLogin(), [&](ProcContext& ctx) {
            release.acquire();
            return ProcReply::rowsOf({{QStringLiteral("held"), ctx.db.scalar(mark)}});
        });
        registry.add(QStringLiteral("SP_TEST_READ"), AccessRule::beforeLogin(), [&](ProcContext& ctx) {
            return ProcReply::rowsOf({{QStringLiteral("read"), ctx.db.scalar(mark)}});
        });
        const ProcHandler write = [&](ProcContext& ctx) {
            ctx.db.run(setMark, {ctx.values.value(0)});
            return ProcReply::rowsOf({{QStringLiteral("written"), ctx.values.value(0)}});
        };
        registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), write);
        registry.add(QStringLiteral("SP_TEST_WRITE_ON_READER"), AccessRule::beforeLogin(), write);
        for (const char* name : {"SP_TEST_READ_HELD", "SP_TEST_READ", "SP_TEST_WRITE_ON_READER"})
            registry.markReadOnly(QString::fromLatin1(name));
    });
    ASSERT_NE(server.port(), 0);

    PlainLink held;
    PlainLink other;
    ASSERT_TRUE(held.connectTo(server.port()));
    ASSERT_TRUE(other.connectTo(server.port()));
    held.write(procFrame(QStringLiteral("SP_TEST_READ_HELD"), {}));
    held.write(procFrame(QStringLiteral("SP_TEST_READ"), {}));
    const auto row = [](const char* a, const char* b) {
        return QStringList{QString::fromUtf8(a), QString::fromUtf8(b)};
    };
    other.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("first")}));
    EXPECT_EQ(firstRow(other), row("written", "first"));
    other.write(procFrame(QStringLiteral("SP_TEST_READ"), {}));
    EXPECT_EQ(firstRow(other), row("read", "first"));
    const PageInfo refused = call(other, QStringLiteral("SP_TEST_WRITE_ON_READER"), {QStringLiteral("second")});
    EXPECT_EQ(refused.code, QStringLiteral("-9"));
    EXPECT_TRUE(refused.rows.isEmpty());
    other.write(procFrame(QStringLiteral("SP_TEST_READ"), {}));
    EXPECT_EQ(firstRow(other), row("read", "first"));

    release.release();
    EXPECT_EQ(firstRow(held), row("held", "first"));
    EXPECT_EQ(firstRow(held), row("read", "first"));
}

// Every reader of the server held by a read of its own (SP_TEST_READ_HELD, which releases
// `entered` and waits for `release`), on links of their own; none when not every reader took
// one in time (and those that did are let go).
std::vector<std::unique_ptr<PlainLink>> holdEveryReader(const ServerOnThread& server, QSemaphore& entered,
                                                        QSemaphore& release) {
    const int busy = server.readers();
    std::vector<std::unique_ptr<PlainLink>> holders;
    for (int i = 0; i < busy; ++i) {
        holders.push_back(std::make_unique<PlainLink>());
        if (!holders.back()->connectTo(server.port()))
            break;
        // Calls that differ, so that each takes a reader of its own.
        holders.back()->write(procFrame(QStringLiteral("SP_TEST_READ_HELD"), {QString::number(i)}));
    }
    if (busy > 0 && entered.tryAcquire(busy, 10000))
        return holders;
    release.release(busy);
    return {};
}

// A call centre's desks starting at once ask for the same start-up lists under ids of their own:
// what those hold is the desk's reach alone, so desks of one reach share one read, while a
// store user's desk, whose reach is its own stores, reads its own.
TEST(DemoServer, DesksOfOneReachShareOneReadOfTheStartUpLists) {
    const char* const procs[] = {"SP_CSC_0102_V_20140116", "SP_CSC_0105_V_20140127", "SP_CSC_0111_GET_ST_TEL_LIST",
                                 "SP_CSC_0113_GET_ST_C_ADD_LIST"};
    for (const char* procName : procs) {
        SCOPED_TRACE(procName);
        const QString proc = QString::fromLatin1(procName);
        QSemaphore entered;
        QSemaphore release;
        std::atomic<int> reads{0};
        ServerOnThread server([&](HandlerRegistry& registry) {
            registry.add(QStringLiteral("SP_TEST_READ_HELD"), AccessRule::beforeLogin(), heldRead(entered, release));
            registry.markReadOnly(QStringLiteral("SP_TEST_READ_HELD"));
            registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
            // The server's own procedure, counted, with the rule and key the server gave it.
            const Procedure real = *registry.find(proc);
            registry.add(proc, real.access, [&reads, handler = real.handler](ProcContext& ctx) {
                ++reads;
                return handler(ctx);
            });
            registry.setShareKey(proc, real.shareKey);
            if (real.readOnly)
                registry.markReadOnly(proc);
        });
        ASSERT_NE(server.port(), 0);
        {
            Db db;
            db.open(server.dbPath());
            db.run(QStringLiteral("CREATE TEMP TABLE desk AS SELECT * FROM users WHERE user_id = 'counsel10'"));
            db.run(QStringLiteral("UPDATE desk SET user_id = 'counsel10b'"));
            db.run(QStringLiteral("INSERT INTO users SELECT * FROM desk"));
        }
        const struct {
            const char* title;
            const char* second;
            int reads;
        } cases[] = {{"a colleague of the same call centre", "counsel10b", 1}, {"a store user", "store20", 2}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            PlainLink first;
            PlainLink second;
            ASSERT_TRUE(first.connectTo(server.port()));
            ASSERT_TRUE(second.connectTo(server.port()));
            ASSERT_EQ(logIn(first, QStringLiteral("counsel10")).code, QStringLiteral("1"));
            ASSERT_EQ(logIn(second, QString::fromLatin1(c.second)).code, QStringLiteral("1"));
            const PageInfo alone = call(second, proc, {});
            ASSERT_EQ(alone.code, QStringLiteral("1"));
            // A write, so that neither call is answered by that read.
            first.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QString::fromLatin1(c.second)}));
            ASSERT_EQ(firstRow(first), (QStringList{QStringLiteral("written"), QString::fromLatin1(c.second)}));

            const auto holders = holdEveryReader(server, entered, release);
            ASSERT_FALSE(holders.empty()) << "every reader took a held read";
            reads = 0;
            first.write(procFrame(proc, {QStringLiteral("10001"), QStringLiteral("counsel10")}));
            second.write(procFrame(proc, {QStringLiteral("20001"), QString::fromLatin1(c.second)}));
            // Both calls wait for a reader; then the held reads end.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release.release(server.readers());
            const QByteArrayList firstPages = first.readReply();
            const QByteArrayList secondPages = second.readReply();
            ASSERT_FALSE(firstPages.isEmpty());
            ASSERT_FALSE(secondPages.isEmpty());
            EXPECT_EQ(reads.load(), c.reads);
            // Each gets what its own call alone gets.
            EXPECT_EQ(readPage(secondPages.first()).rows, alone.rows);
            EXPECT_EQ(readPage(firstPages.first()).rows, call(first, proc, {}).rows);
            for (auto& link : holders)
                EXPECT_EQ(firstRow(*link), (QStringList{QStringLiteral("held"), QString()}));
        }
    }
}

// A call centre's desks load their boards one after another while other desks write: the day
// of a reach is read once for its desks asking in turn, though orders were written between their
// calls and each desk wrote its rights back at its start, and on its own for a desk of another
// reach.
TEST(DemoServer, DesksOfOneReachAskingInTurnShareOneReadOfTheirDay) {
    const QString proc = QStringLiteral("SP_CSC_0201_V_20140124");
    std::atomic<int> days{0};
    ServerOnThread server([&](HandlerRegistry& registry) {
        Procedure counted = *registry.find(proc);
        counted.handler = [&days, handler = counted.handler](ProcContext& ctx) {
            days += ctx.field(u"changeStamp").trimmed().isEmpty() ? 1 : 0;
            return handler(ctx);
        };
        registry.put(proc, counted);
    });
    ASSERT_NE(server.port(), 0);
    QString day;
    {
        Db db;
        db.open(server.dbPath());
        day = businessDayOf(koreaNow(db)).toString(QStringLiteral("yyyyMMdd"));
        db.exec(QStringLiteral("CREATE TEMP TABLE desk AS SELECT * FROM users WHERE user_id = 'counsel10';"
                               "UPDATE desk SET user_id = 'counsel10b'; INSERT INTO users SELECT * FROM desk;"));
    }
    const auto dayOf = [&](const QString& user) {
        QStringList v(18);
        v[4] = QStringLiteral("1,2,3,4,");
        v[5] = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
        v[9] = day;
        v[13] = user;
        v[15] = v[17] = QStringLiteral("N");
        return procFrame(proc, v);
    };
    const struct {
        const char* title;
        const char* second;
        int reads;   // of the second desk's day
    } cases[] = {{"a colleague of the same call centre", "counsel10b", 0}, {"a distributor's desk", "dist40", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PlainLink first;
        PlainLink second;
        PlainLink writer;
        for (PlainLink* link : {&first, &second, &writer})
            ASSERT_TRUE(link->connectTo(server.port()));
        ASSERT_EQ(logIn(first, QStringLiteral("counsel10")).code, QStringLiteral("1"));
        ASSERT_EQ(logIn(second, QString::fromLatin1(c.second)).code, QStringLiteral("1"));
        ASSERT_EQ(logIn(writer, QStringLiteral("branch31")).code, QStringLiteral("1"));
        // An order of the day at 접수 (the case before took its own to 문의).
        QString orderNo;
        {
            Db db;
            db.open(server.dbPath());
            orderNo = db.scalar(QStringLiteral("SELECT MIN(order_no) FROM orders WHERE ord_br_code = '20001' AND "
                                               "status = '1' AND accept_at >= ?"),
                                {QDateTime(QDate::fromString(day, QStringLiteral("yyyyMMdd")), QTime(9, 0))
                                     .toString(kServerStampFormat)});
        }
        ASSERT_FALSE(orderNo.isEmpty());
        first.write(dayOf(QStringLiteral("counsel10")));
        ASSERT_FALSE(first.readReply(30000).isEmpty());
        days = 0;
        // Another desk's write between the two calls.
        writer.write(procFrame(QStringLiteral("SP_CSC_0209_V_20130927"),
                               {orderNo, QStringLiteral("5"), QStringLiteral("branch31"), QStringLiteral("1")}));
        ASSERT_EQ(readPage(writer.readReply(30000).value(0)).code, QStringLiteral("1"));
        // The second desk's program writes its menu rights back, as every program does at its start.
        QString rights;
        {
            Db db;
            db.open(server.dbPath());
            rights = db.scalar(QStringLiteral("SELECT rights FROM users WHERE user_id = ?"), {QString::fromLatin1(c.second)});
        }
        second.write(procFrame(QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH"),
                               {QString::fromLatin1(c.second), QStringLiteral("2"), rights}));
        ASSERT_EQ(readPage(second.readReply(30000).value(0)).code, QStringLiteral("1"));
        second.write(dayOf(QString::fromLatin1(c.second)));
        const QByteArrayList pages = second.readReply(30000);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(readPage(pages.first()).code, QStringLiteral("1"));
        EXPECT_EQ(days.load(), c.reads);
    }
}

// Desks refreshing the same board send the same read at once. While every reader is busy,
// the same call from several connections is read once for all of them, after the last of
// them arrived: a write answered before a caller's read is in what it gets, a different
// call is read on its own, and each connection's answers keep its request order.
TEST(DemoServer, TheSameQueuedReadAnswersEveryCallerWithWhatWasWrittenBefore) {
    QSemaphore entered;
    QSemaphore release;
    std::atomic<int> reads{0};
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_READ_HELD"), AccessRule::beforeLogin(), heldRead(entered, release));
        registry.add(QStringLiteral("SP_TEST_COUNTED"), AccessRule::beforeLogin(), [&](ProcContext& ctx) {
            ++reads;
            return ProcReply::rowsOf({{ctx.values.value(0), testMark(ctx.db)}});
        });
        registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
        registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
        for (const char* name : {"SP_TEST_READ_HELD", "SP_TEST_COUNTED"})
            registry.markReadOnly(QString::fromLatin1(name));
    });
    ASSERT_NE(server.port(), 0);
    const auto row = [](const QString& a, const QString& b) { return QStringList{a, b}; };

    // Every reader held, on links of their own.
    const int busy = server.readers();
    const auto holders = holdEveryReader(server, entered, release);
    ASSERT_FALSE(holders.empty()) << "every reader took a held read";
    PlainLink first;
    PlainLink writer;
    PlainLink other;
    for (PlainLink* link : {&first, &writer, &other})
        ASSERT_TRUE(link->connectTo(server.port()));
    first.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("same")}));
    first.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    other.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("different")}));
    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("before")}));
    EXPECT_EQ(firstRow(writer), row(QStringLiteral("written"), QStringLiteral("before")));
    writer.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("same")}));
    // The server's own thread is free meanwhile.
    PlainLink quick;
    ASSERT_TRUE(quick.connectTo(server.port()));
    quick.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    EXPECT_EQ(firstRow(quick), row(QStringLiteral("quick"), QString()));

    release.release(busy);
    for (auto& link : holders)
        EXPECT_EQ(firstRow(*link), row(QStringLiteral("held"), QString()));
    EXPECT_EQ(firstRow(first), row(QStringLiteral("same"), QStringLiteral("before")));
    EXPECT_EQ(firstRow(first), row(QStringLiteral("quick"), QString()));
    EXPECT_EQ(firstRow(writer), row(QStringLiteral("same"), QStringLiteral("before")));
    EXPECT_EQ(firstRow(other), row(QStringLiteral("different"), QStringLiteral("before")));
    EXPECT_EQ(reads.load(), 2) << "the same call read once, the different one on its own";

    // Once answered, the same call is read again and sees what was written since.
    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("after")}));
    EXPECT_EQ(firstRow(writer), row(QStringLiteral("written"), QStringLiteral("after")));
    first.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("same")}));
    EXPECT_EQ(firstRow(first), row(QStringLiteral("same"), QStringLiteral("after")));
    EXPECT_EQ(reads.load(), 3);
}

// Every desk sends the status bar's call with each refresh, and asks for the rider board at its
// start and with each refresh of its rider panel: they are answered where the searches are, on
// a reader, never on the thread that takes every desk's requests. While every reader is held
// each waits, and the server's thread answers another desk meanwhile; once a reader is free it
// is answered with the same rows the call gives on a server at rest.
TEST(DemoServer, TheStatusCallAndTheRiderBoardAreAnsweredOnAReader) {
    const struct {
        const char* proc;
        QStringList values;
    } cases[] = {
        {"SP_CSC_0112_V_20131209", {QStringLiteral("10"), QString(), QString(), QString()}},
        {"SP_CSC_0106_V_20131205",
         {QStringLiteral("10001"), QStringLiteral("20001"), QString(), QStringLiteral("40001"), QStringLiteral("10")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proc);
        QSemaphore entered;
        QSemaphore release;
        ServerOnThread server([&](HandlerRegistry& registry) {
            registry.add(QStringLiteral("SP_TEST_READ_HELD"), AccessRule::beforeLogin(), heldRead(entered, release));
            registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
            registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
            registry.markReadOnly(QStringLiteral("SP_TEST_READ_HELD"));
        });
        ASSERT_NE(server.port(), 0);
        const QString proc = QString::fromLatin1(c.proc);
        PlainLink desk;
        ASSERT_TRUE(desk.connectTo(server.port()));
        ASSERT_EQ(logIn(desk, QStringLiteral("counsel10")).code, QStringLiteral("1"));
        const PageInfo atRest = call(desk, proc, c.values);
        ASSERT_EQ(atRest.code, QStringLiteral("1"));
        ASSERT_FALSE(atRest.rows.isEmpty());

        const int busy = server.readers();
        const auto holders = holdEveryReader(server, entered, release);
        ASSERT_FALSE(holders.empty()) << "every reader took a held read";
        // A write first, so that the call is not answered by the read of the same call at rest.
        PlainLink other;
        ASSERT_TRUE(other.connectTo(server.port()));
        other.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("between")}));
        EXPECT_EQ(firstRow(other), (QStringList{QStringLiteral("written"), QStringLiteral("between")}));
        desk.write(procFrame(proc, c.values));
        other.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
        EXPECT_EQ(firstRow(other), (QStringList{QStringLiteral("quick"), QString()}));
        EXPECT_FALSE(desk.socket().waitForReadyRead(300)) << "answered while every reader was held";

        release.release(busy);
        const QByteArrayList pages = desk.readReply();
        ASSERT_FALSE(pages.isEmpty());
        const PageInfo answered = readPage(pages.first());
        EXPECT_EQ(answered.code, QStringLiteral("1"));
        EXPECT_EQ(answered.rows, atRest.rows);
        for (auto& link : holders)
            EXPECT_EQ(firstRow(*link), (QStringList{QStringLiteral("held"), QString()}));
    }
}

// A read-only call is answered from a read of the same call asked for before it, under way or
// finished, only while nothing at all was written since that read was handed to a reader: a
// write through the server, or by another connection to its database, makes the next call read
// again, and a call that comes after a write reads on its own.
TEST(DemoServer, AReadIsSharedOnlyUntilAnythingIsWritten) {
    QSemaphore entered;
    QSemaphore gate;
    std::atomic<int> reads{0};
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_COUNTED"), AccessRule::beforeLogin(), [&](ProcContext& ctx) {
            ++reads;
            const QString mark = testMark(ctx.db);
            // Held after its read, so that what it read is what a write since would have missed.
            if (ctx.values.value(0) == QLatin1String("gated")) {
                entered.release();
                gate.acquire();
            }
            return ProcReply::rowsOf({{ctx.values.value(0), mark}});
        });
        registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
        registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
        registry.markReadOnly(QStringLiteral("SP_TEST_COUNTED"));
    });
    ASSERT_NE(server.port(), 0);
    ASSERT_GE(server.readers(), 2);
    PlainLink a;
    PlainLink b;
    PlainLink c;
    PlainLink writer;
    for (PlainLink* link : {&a, &b, &c, &writer})
        ASSERT_TRUE(link->connectTo(server.port()));
    const auto counted = [](PlainLink& link, const char* value) {
        link.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QString::fromLatin1(value)}));
    };
    const auto row = [](const char* a, const char* b) {
        return QStringList{QString::fromUtf8(a), QString::fromUtf8(b)};
    };
    // Frames already sent on other connections are taken by the server before the answer to
    // a round trip that starts after them.
    const auto roundTrip = [&] {
        writer.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
        EXPECT_EQ(firstRow(writer), row("quick", ""));
    };

    counted(a, "open");
    EXPECT_EQ(firstRow(a), row("open", ""));
    counted(b, "open");
    EXPECT_EQ(firstRow(b), row("open", ""));
    EXPECT_EQ(reads.load(), 1) << "a finished read answers the same call while nothing was written";

    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("one")}));
    EXPECT_EQ(firstRow(writer), row("written", "one"));
    counted(b, "open");
    EXPECT_EQ(firstRow(b), row("open", "one"));
    EXPECT_EQ(reads.load(), 2);

    {
        Db outside;
        outside.open(server.dbPath());
        outside.run(kSetTestMark, {QStringLiteral("two")});
    }
    counted(a, "open");
    EXPECT_EQ(firstRow(a), row("open", "two"));
    EXPECT_EQ(reads.load(), 3) << "a write by another connection is seen too";

    counted(a, "gated");
    const bool under = entered.tryAcquire(1, 10000);
    if (!under)
        gate.release(2);
    ASSERT_TRUE(under);
    counted(b, "gated");
    roundTrip();
    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("three")}));
    EXPECT_EQ(firstRow(writer), row("written", "three"));
    counted(c, "gated");
    roundTrip();
    gate.release(2);
    EXPECT_EQ(firstRow(a), row("gated", "two"));
    EXPECT_EQ(firstRow(b), row("gated", "two")) << "joined the read under way, nothing written since it began";
    EXPECT_EQ(firstRow(c), row("gated", "three")) << "a write since the read began: a read of its own";
    EXPECT_EQ(reads.load(), 5);
}

// A call after a write, while a read of the same call is under way, reads on its own a moment
// later: it never waits for the read under way to end.
TEST(DemoServer, AReadAfterAWriteWaitsOnlyBrieflyForTheReadUnderWay) {
    QSemaphore entered;
    QSemaphore gate;
    std::atomic<int> reads{0};
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_COUNTED"), AccessRule::beforeLogin(), [&](ProcContext& ctx) {
            const QString mark = testMark(ctx.db);
            if (++reads == 1) {
                entered.release();
                gate.acquire();
            }
            return ProcReply::rowsOf({{ctx.values.value(0), mark}});
        });
        registry.add(QStringLiteral("SP_TEST_WRITE"), AccessRule::beforeLogin(), writeTestMark);
        registry.markReadOnly(QStringLiteral("SP_TEST_COUNTED"));
    });
    ASSERT_NE(server.port(), 0);
    ASSERT_GE(server.readers(), 2);
    PlainLink first;
    PlainLink later;
    PlainLink writer;
    for (PlainLink* link : {&first, &later, &writer})
        ASSERT_TRUE(link->connectTo(server.port()));
    first.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("same")}));
    const bool under = entered.tryAcquire(1, 10000);
    if (!under)
        gate.release();
    ASSERT_TRUE(under);
    writer.write(procFrame(QStringLiteral("SP_TEST_WRITE"), {QStringLiteral("after")}));
    EXPECT_EQ(firstRow(writer), (QStringList{QStringLiteral("written"), QStringLiteral("after")}));
    later.write(procFrame(QStringLiteral("SP_TEST_COUNTED"), {QStringLiteral("same")}));
    EXPECT_EQ(firstRow(later), (QStringList{QStringLiteral("same"), QStringLiteral("after")}))
        << "answered while the first read is still held";
    gate.release();
    EXPECT_EQ(firstRow(first), (QStringList{QStringLiteral("same"), QString()}));
    EXPECT_EQ(reads.load(), 2);
}

// A read's large reply goes to every caller of it from one copy the server keeps: each gets it
// whole and byte for byte as built in memory, a caller that reads nothing for a while (its
// socket full) too, and each connection goes on to its next request afterwards.
TEST(DemoServer, ALargeSharedReplyReachesEveryCallerWhole) {
    DbRows rows;
    for (int i = 0; i < 30000; ++i)
        rows.append({QString::number(i), QString(200, QChar(u'a' + i % 26)) + QStringLiteral(" & <\"한\">")});
    QSemaphore entered;
    QSemaphore gate;
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_LARGE"), AccessRule::beforeLogin(), [&](ProcContext&) {
            // Held until every caller has asked, so that one read answers them all.
            entered.release();
            gate.acquire();
            return ProcReply::rowsOf(rows);
        });
        registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
        registry.markReadOnly(QStringLiteral("SP_TEST_LARGE"));
    });
    ASSERT_NE(server.port(), 0);
    const ProcReply made = ProcReply::rowsOf(rows);
    const QByteArrayList expected = buildReplyPages(made.code, made.message, rows, 500, made.returnValue);
    std::vector<std::unique_ptr<PlainLink>> links;
    for (int i = 0; i < 3; ++i) {
        links.push_back(std::make_unique<PlainLink>());
        ASSERT_TRUE(links.back()->connectTo(server.port()));
    }
    links[0]->write(procFrame(QStringLiteral("SP_TEST_LARGE"), {}, 500));
    const bool under = entered.tryAcquire(1, 10000);
    if (!under)
        gate.release();
    ASSERT_TRUE(under);
    for (auto& link : links) {
        if (link != links[0])
            link->write(procFrame(QStringLiteral("SP_TEST_LARGE"), {}, 500));
        link->write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    }
    // The other callers' frames reach the server before the read is let go.
    PlainLink probe;
    ASSERT_TRUE(probe.connectTo(server.port()));
    probe.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    EXPECT_EQ(firstRow(probe), (QStringList{QStringLiteral("quick"), QString()}));
    gate.release();
    // The last caller reads only after the others have all of theirs.
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArrayList pages = links[i]->readReply(30000);
        EXPECT_EQ(pages.size(), expected.size());
        EXPECT_TRUE(pages == expected) << "the reply differs from the one built in memory";
        EXPECT_EQ(firstRow(*links[i]), (QStringList{QStringLiteral("quick"), QString()}));
    }
    EXPECT_EQ(entered.available(), 0) << "one read answered every caller";
    // Asked again with nothing written since: the same reply (read again only if the machine took
    // longer than the sharing allows, so the gate is left open for that).
    gate.release();
    links[0]->write(procFrame(QStringLiteral("SP_TEST_LARGE"), {}, 500));
    EXPECT_TRUE(links[0]->readReply(30000) == expected);
}

// A test's one-shot fault meets a large read's reply as it meets any other: a spoiled page goes
// out in its place, the connection closes after the page named, a held reply comes whole. Each
// time the next caller gets the reply whole again.
TEST(DemoServer, AOneShotFaultMeetsALargeSharedReplyAsAnyOther) {
    DbRows rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QString::number(i), QString(200, QChar(u'a' + i % 26)) + QStringLiteral(" & <\"한\">")});
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_LARGE"), AccessRule::beforeLogin(),
                     [&](ProcContext&) { return ProcReply::rowsOf(rows); });
        registry.markReadOnly(QStringLiteral("SP_TEST_LARGE"));
    });
    ASSERT_NE(server.port(), 0);
    const ProcReply made = ProcReply::rowsOf(rows);
    const QByteArrayList expected = buildReplyPages(made.code, made.message, rows, 500, made.returnValue);
    ASSERT_EQ(expected.size(), 6);
    const QByteArray spoiled = QByteArrayLiteral("<Mirelo><Service Name=\"Proc\"");
    struct Case {
        const char* fault;
        QByteArrayList pages;   // what the caller reads
        bool closed;
    };
    const Case cases[] = {
        {"malformed-page 2", {expected.at(0), spoiled}, false},
        {"close-after-page 1", {expected.at(0)}, true},
        {"hold-ms 50", expected, false},
    };
    Db settings;
    settings.open(server.dbPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        settings.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                     {QStringLiteral("SP_TEST_LARGE ") + QString::fromLatin1(c.fault)});
        PlainLink link;
        ASSERT_TRUE(link.connectTo(server.port()));
        link.write(procFrame(QStringLiteral("SP_TEST_LARGE"), {}, 500));
        const QByteArrayList pages = link.readReply(c.closed ? 3000 : 30000);
        EXPECT_EQ(pages.size(), c.pages.size());
        EXPECT_TRUE(pages == c.pages) << "the reply differs from the one the fault makes";
        if (c.closed)
            EXPECT_TRUE(link.waitClosed());
        PlainLink next;
        ASSERT_TRUE(next.connectTo(server.port()));
        next.write(procFrame(QStringLiteral("SP_TEST_LARGE"), {}, 500));
        EXPECT_TRUE(next.readReply(30000) == expected) << "the fault was used up";
    }
}

// A long reply is read and framed off the server's thread, a few frames ahead of its client:
// while that client reads nothing, every other connection is answered; its pages then come
// whole and in order. A query that fails before the first page answers the failure; one that
// fails after it closes the connection, since the client could not take the reply as whole.
TEST(DemoServer, AStreamedReplyGoesOutBesideOtherConnections) {
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < CAST(? AS INTEGER)) ");
    ServerOnThread server([&](HandlerRegistry& registry) {
        registry.add(QStringLiteral("SP_TEST_STREAM"), AccessRule::beforeLogin(), [=](ProcContext& ctx) {
            return ProcReply::streamOf(numbers + QStringLiteral("SELECT x, printf('%0300d', x) FROM n"), {ctx.values.value(0)});
        });
        // Fails at the row after the value: abs() of the smallest integer overflows.
        registry.add(QStringLiteral("SP_TEST_STREAM_FAILING"), AccessRule::beforeLogin(), [=](ProcContext& ctx) {
            return ProcReply::streamOf(numbers + QStringLiteral("SELECT CASE WHEN x <= CAST(? AS INTEGER) THEN x ELSE "
                                                                "abs(-9223372036854775807 - 1) END FROM n"),
                                       {QStringLiteral("100000"), ctx.values.value(0)});
        });
        registry.add(QStringLiteral("SP_TEST_QUICK"), AccessRule::beforeLogin(), rowOf("quick"));
        registry.markReadOnly(QStringLiteral("SP_TEST_STREAM"));
    });
    ASSERT_NE(server.port(), 0);

    constexpr int kRows = 20000;   // about 6 MB, far more than the sockets hold
    PlainLink streamed;
    PlainLink other;
    ASSERT_TRUE(streamed.connectTo(server.port()));
    ASSERT_TRUE(other.connectTo(server.port()));
    streamed.write(procFrame(QStringLiteral("SP_TEST_STREAM"), {QString::number(kRows)}, 500));
    for (int i = 0; i < 3; ++i) {
        other.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
        EXPECT_EQ(firstRow(other), (QStringList{QStringLiteral("quick"), QString()}));
    }
    const QByteArrayList pages = streamed.readReply(30000);
    ASSERT_EQ(pages.size(), kRows / 500);
    int next = 1;
    for (int i = 0; i < pages.size(); ++i) {
        const PageInfo p = readPage(pages.at(i));
        EXPECT_EQ(p.code, QStringLiteral("1"));
        EXPECT_EQ(p.curPage, QString::number(i + 1));
        EXPECT_EQ(p.rows.size(), 500);
        for (const QStringList& r : p.rows) {
            ASSERT_EQ(r.value(0), QString::number(next)) << "page " << i + 1;
            ASSERT_EQ(r.value(1).size(), 300);
            ++next;
        }
    }
    EXPECT_EQ(next, kRows + 1);

    const PageInfo failedAtOnce = call(other, QStringLiteral("SP_TEST_STREAM_FAILING"), {QStringLiteral("0")});
    EXPECT_EQ(failedAtOnce.code, QStringLiteral("-9"));
    EXPECT_TRUE(failedAtOnce.rows.isEmpty());
    other.write(procFrame(QStringLiteral("SP_TEST_QUICK"), {}));
    EXPECT_EQ(firstRow(other), (QStringList{QStringLiteral("quick"), QString()}));

    other.write(procFrame(QStringLiteral("SP_TEST_STREAM_FAILING"), {QStringLiteral("1200")}, 500));
    const QByteArrayList cut = other.readReply(10000);
    ASSERT_GE(cut.size(), 2);
    EXPECT_TRUE(pageHasMore(cut.last())) << "the reply never ends as if it were whole";
    EXPECT_TRUE(other.waitClosed());
}

// Every procedure listed as read-only is one the server registers, so none is answered on
// the server's own thread by a misspelt name.
TEST(DemoServer, ReadOnlyProceduresAreRegistered) {
    HandlerRegistry registry;
    registerAllHandlers(registry);
    EXPECT_EQ(markReadOnlyProcedures(registry), QStringList{});
    for (const QString& name : readOnlyProcedures())
        EXPECT_TRUE(registry.find(name)->readOnly) << name.toStdString();
    EXPECT_FALSE(registry.find(kLoginProc)->readOnly);
}

} // namespace
