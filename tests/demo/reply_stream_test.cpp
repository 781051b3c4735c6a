// A streamed reply read in parts beside each other goes out exactly as the same rows read by
// one query: the same pages, cut at the same rows, whatever the parts' sizes; a part that fails
// fails the reply, and a reply given up stops its readers.
#include "demo/server/db.h"
#include "demo/server/reply_stream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A file database (parts are read on connections of their own) of `rows` rows keyed k0000...,
// every 37th with a value of 300 KB, so that pages also end at the frame's size.
struct StreamDb {
    explicit StreamDb(int rows) {
        db.open(dir.filePath(QStringLiteral("stream.db")));
        db.exec(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT); BEGIN;"));
        for (int i = 0; i < rows; ++i)
            db.run(QStringLiteral("INSERT INTO t VALUES (?, ?)"),
                   {QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')),
                    i % 37 == 5 ? QString(300 * 1024, QLatin1Char('a' + i % 26)) : QStringLiteral("<v%1 & \"x\">").arg(i)});
        db.exec(QStringLiteral("COMMIT;"));
    }
    QTemporaryDir dir;
    Db db;
};

const QString kWhole = QStringLiteral("SELECT k, v FROM t ORDER BY k");

// The parts of the table cut before each of these keys.
QList<StreamPart> partsCutAt(const QStringList& cuts) {
    QList<StreamPart> parts;
    QString from;
    for (qsizetype i = 0; i <= cuts.size(); ++i) {
        const QString to = cuts.value(i);
        QString where = QStringLiteral("1");
        QStringList params;
        if (!from.isEmpty()) {
            where += QStringLiteral(" AND k >= ?");
            params.append(from);
        }
        if (!to.isEmpty()) {
            where += QStringLiteral(" AND k < ?");
            params.append(to);
        }
        parts.append(StreamPart{QStringLiteral("SELECT k, v FROM t WHERE ") + where + QStringLiteral(" ORDER BY k"),
                                params});
        from = to;
    }
    return parts;
}

// Every frame of the stream, built at once; `error` says why it failed, if it did.
QList<QByteArray> framesOf(Db& db, const StreamQuery& query, QString* error = nullptr) {
    ReplyStream stream(query, 0);
    stream.produce(&db, [] {});
    QList<QByteArray> frames;
    QByteArray frame;
    QString why;
    ReplyStream::Next next;
    while ((next = stream.take(frame, why)) == ReplyStream::Next::Frame)
        frames.append(frame);
    EXPECT_NE(next, ReplyStream::Next::Later);
    if (error)
        *error = next == ReplyStream::Next::Failed ? why : QString();
    return frames;
}

TEST(ReplyStream, PartsGiveTheSamePagesAsOneQuery) {
    StreamDb data(600);
    const struct {
        const char* name;
        QStringList cuts;
        int paging;
    } cases[] = {
        {"two halves", {QStringLiteral("k0300")}, 7},
        {"many small parts, pages across them", {QStringLiteral("k0010"), QStringLiteral("k0013"), QStringLiteral("k0100"),
                                                 QStringLiteral("k0101"), QStringLiteral("k0250"), QStringLiteral("k0400")},
         50},
        {"an empty part and one past the end", {QStringLiteral("k0200"), QStringLiteral("k0200"), QStringLiteral("k9999")}, 500},
        {"parts of a page each", {QStringLiteral("k0100"), QStringLiteral("k0200"), QStringLiteral("k0300"),
                                  QStringLiteral("k0400"), QStringLiteral("k0500")},
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StreamQuery whole{kWhole, {}, c.paging, QStringLiteral("R"), {}};
        StreamQuery parted = whole;
        parted.parts = partsCutAt(c.cuts);
        const QList<QByteArray> expected = framesOf(data.db, whole);
        ASSERT_GT(expected.size(), 2);
        EXPECT_EQ(framesOf(data.db, parted), expected);
    }
}

TEST(ReplyStream, APartThatFailsFailsTheReply) {
    StreamDb data(300);
    StreamQuery query{kWhole, {}, 20, QString(), partsCutAt({QStringLiteral("k0100"), QStringLiteral("k0200")})};
    query.parts[2].sql = QStringLiteral("SELECT k, v FROM missing_table");
    QString error;
    const QList<QByteArray> frames = framesOf(data.db, query, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_LE(frames.size(), 10) << "no page past the failed part";
}

// A reply whose connection went: the producer, held by a full socket, stops with its readers.
TEST(ReplyStream, AReplyGivenUpStopsItsReaders) {
    StreamDb data(2000);
    StreamQuery query{kWhole, {}, 10, QString(), {}};
    QStringList cuts;
    for (int i = 100; i < 2000; i += 100)
        cuts.append(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')));
    query.parts = partsCutAt(cuts);
    ReplyStream stream(query, 1);
    std::thread producer([&] { stream.produce(&data.db, [] {}); });
    QByteArray frame;
    QString error;
    while (stream.take(frame, error) != ReplyStream::Next::Frame)
        std::this_thread::yield();
    stream.cancel();
    producer.join();   // hangs if a reader waits on for room
    EXPECT_LT(stream.framesTaken(), 200);
}

} // namespace
