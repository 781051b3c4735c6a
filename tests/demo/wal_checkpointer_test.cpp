// The log's copier beside a writer that commits on a thread of its own, as the server's does.
// A commit that finds the log copied whole starts it over and flushes its new header to disk
// first, under the write lock, on the writer's thread: so no write of the writer's starts the log
// over, whether the writes paused or go on, and the copies still reach the database file and
// keep the log from growing without end.
#include "demo/server/db.h"
#include "demo/server/wal_checkpointer.h"
#include "tests/demo/log_file.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Looked at until it holds, for as long as a loaded machine may need.
template <typename Condition>
bool eventually(Condition holds) {
    QElapsedTimer waited;
    waited.start();
    while (!holds()) {
        if (waited.elapsed() > 30000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A database whose log is emptied, as a server's last stop leaves it, and its writer.
struct LoggedDb {
    LoggedDb() {
        path = dir.filePath(QStringLiteral("log.db"));
        writer.open(path);
        writer.exec(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        writer.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    void startCopier(WalCheckpointer::Pace pace) { copier = std::make_unique<WalCheckpointer>(writer, pace); }

    void write() {
        Db::Transaction tx(writer);
        writer.run(QStringLiteral("INSERT INTO t VALUES (?)"), {QString::number(++written)});
        tx.commit();
    }

    int rowsInFileAlone() const { return inFileAlone(path, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(); }

    QTemporaryDir dir;
    QString path;
    Db writer;
    std::unique_ptr<WalCheckpointer> copier;   // goes before the writer
    int written = 0;
};

TEST(LogCopier, NoWriteAfterAPauseStartsTheLogOver) {
    const struct {
        const char* log;
        int writesBefore;
    } cases[] = {
        {"empty, as the last stop left it", 0},
        {"copied whole once the writes paused", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        LoggedDb db;
        db.startCopier({.lookMs = 20, .quietMs = 200});
        for (int i = 0; i < c.writesBefore; ++i)
            db.write();
        const QByteArray asWritten = logGeneration(db.path);
        // Copied into the file, and started over by the copier while nothing is written.
        EXPECT_TRUE(eventually([&] { return db.rowsInFileAlone() == db.written && logGeneration(db.path) != asWritten; }))
            << db.rowsInFileAlone() << " rows of " << db.written << " in the file alone";
        const QByteArray generation = logGeneration(db.path);
        db.write();
        EXPECT_EQ(logGeneration(db.path), generation);
    }
}

TEST(LogCopier, ALongLogIsCopiedUpToASnapshotWhileWritesGoOn) {
    LoggedDb db;
    db.startCopier({.lookMs = 20, .quietMs = 600000, .longLogFrames = 30});
    db.write();
    const QByteArray generation = logGeneration(db.path);
    ASSERT_EQ(generation.size(), 8);
    // Writes some milliseconds apart, the log long after a few looks; a copy to its end would let
    // the next write start it over.
    QElapsedTimer writing;
    writing.start();
    quint32 mostCopied = 0;
    while (writing.elapsed() < 1500) {
        db.write();
        mostCopied = std::max(mostCopied, logIndex(db.path).copied);
        QThread::msleep(2);
    }
    EXPECT_EQ(logGeneration(db.path), generation) << db.written << " writes";
    EXPECT_GT(mostCopied, 0u);
}

TEST(LogCopier, ALogPastTheLongestIsStartedOverThoughWritesGoOn) {
    LoggedDb db;
    db.startCopier({.lookMs = 20, .quietMs = 600000, .longLogFrames = 30, .longestLogFrames = 60});
    db.write();
    const QByteArray generation = logGeneration(db.path);
    EXPECT_TRUE(eventually([&] {
        db.write();
        QThread::msleep(10);
        return logGeneration(db.path) != generation;
    })) << db.written << " writes";
}

// The copier's own commit that starts the log over comes from another connection, at any moment.
TEST(LogCopier, ATransactionKeepsItsWriteThoughAnotherConnectionCommitsAfterItsFirstRead) {
    LoggedDb db;
    Db& writer = db.writer;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    {
        Db::Transaction tx(writer);
        writer.scalar(QStringLiteral("SELECT COUNT(*) FROM t"));
        // Refused at once while the writer holds the write lock (no busy wait on this connection).
        sqlite3_exec(other, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
        EXPECT_NO_THROW(writer.run(QStringLiteral("INSERT INTO t VALUES (1)")));
        EXPECT_NO_THROW(tx.commit());
    }
    sqlite3_close(other);
    EXPECT_EQ(writer.scalar(QStringLiteral("SELECT COUNT(*) FROM t")), QStringLiteral("1"));
}

} // namespace
