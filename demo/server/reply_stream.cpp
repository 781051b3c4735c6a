#include "demo/server/reply_stream.h"

#include "core/link/frame.h"
#include "demo/server/list_elements.h"
#include "demo/server/reply_page.h"

#include <QThread>

#include <atomic>
#include <chrono>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Rows a part's reader hands over at a time, and blocks it holds ready at most: a part of
// the size the handlers cut (a few thousand rows) fits, so each reader gets one part ahead.
constexpr qsizetype kBlockRows = 256;
constexpr size_t kBlocksAhead = 16;
// Readers of one reply's parts beside each other: half the machine's cores, four at most.
int partReaders() { return qBound(1, QThread::idealThreadCount() / 2, 4); }
// A part's own connection reads its rows once, in order: a small page cache serves it, and
// touches little fresh memory.
const QString kPartCache = QStringLiteral("PRAGMA cache_size=-1024;");

struct RowBlock {
    ListElements rows;
    bool lastOfPart = false;
};

// The cursor's row as views of its columns, in `columns`.
const std::vector<QByteArrayView>& columnsOf(const Db::Cursor& cursor, std::vector<QByteArrayView>& columns) {
    columns.resize(size_t(cursor.columns()));
    for (int c = 0; c < cursor.columns(); ++c)
        columns[size_t(c)] = cursor.text(c);
    return columns;
}

// What one reader has read of its parts, on the way to the pages a few blocks at a time.
class ReaderRows {
public:
    // False when the pages no longer want them.
    bool put(RowBlock block) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return stopped_ || blocks_.size() < kBlocksAhead; });
        if (stopped_)
            return false;
        blocks_.push_back(std::move(block));
        changed_.notify_all();
        return true;
    }
    // The reader failed (`failure` says why) or read all it had to.
    void end(const QString& failure) {
        const std::lock_guard<std::mutex> hold(lock_);
        ended_ = true;
        failure_ = failure;
        changed_.notify_all();
    }
    // False when the reader ended with nothing more to take.
    bool take(RowBlock& block) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return ended_ || !blocks_.empty(); });
        if (blocks_.empty())
            return false;
        block = std::move(blocks_.front());
        blocks_.pop_front();
        changed_.notify_all();
        return true;
    }
    void stop() {
        const std::lock_guard<std::mutex> hold(lock_);
        stopped_ = true;
        changed_.notify_all();
    }
    QString failure() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return failure_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<RowBlock> blocks_;
    bool ended_ = false;
    bool stopped_ = false;
    QString failure_;
};

// Reads parts first, first + step, ... in that order on `db`, or on a connection of its own to
// `path` when it is null; each part's last block is marked.
void readParts(Db* db, const QString& path, const QList<StreamPart>& parts, qsizetype first, qsizetype step,
               ReaderRows& rows) {
    try {
        Db own;
        if (!db) {
            own.openForReading(path);
            own.exec(kPartCache);
            db = &own;
        }
        std::vector<QByteArrayView> columns;
        for (qsizetype p = first; p < parts.size(); p += step) {
            Db::Cursor cursor(*db, parts.at(p).sql, parts.at(p).params);
            RowBlock block;
            while (cursor.next()) {
                columnsOf(cursor, columns);
                block.rows.append(columns.data(), int(columns.size()));
                if (block.rows.count() == kBlockRows) {
                    if (!rows.put(std::move(block)))
                        return;
                    block = RowBlock{};
                }
            }
            block.lastOfPart = true;
            if (!rows.put(std::move(block)))
                return;
        }
        rows.end(QString());
    } catch (const DbError& e) {
        rows.end(e.what.isEmpty() ? QStringLiteral("failed") : e.what);
    }
}

// The bytes of frames built and not yet taken, of every stream.
std::atomic<qint64> g_bytesAhead{0};

} // namespace

ReplyStream::ReplyStream(StreamQuery query, int framesAhead, Whole whole)
    : query_(std::move(query)), framesAhead_(framesAhead), whole_(std::move(whole)) {}

ReplyStream::~ReplyStream() { g_bytesAhead -= framesBytes_; }

void ReplyStream::produce(Db* db, const std::function<void()>& ready) {
    QString error;
    try {
        if (!db)
            throw DbError{QStringLiteral("no reader connection")};
        startPage();
        const bool inMemory = db->path().isEmpty() || db->path() == QLatin1String(":memory:");
        if (query_.parts.size() > 1 && !inMemory)
            produceParts(*db, ready);
        else
            produceWhole(*db, ready);
    } catch (const DbError& e) {
        error = e.what.isEmpty() ? QStringLiteral("failed") : e.what;
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (cancelled_)
            return;
    }
    finish(error);
    ready();
    if (whole_ && error.isEmpty())
        whole_(built_);
    built_.clear();
}

void ReplyStream::produceWhole(Db& db, const std::function<void()>& ready) {
    Db::Cursor cursor(db, query_.sql, query_.params);
    std::vector<QByteArrayView> columns;
    while (cursor.next()) {
        columnsOf(cursor, columns);
        const qsizetype before = body_.size();
        appendListElement(body_, columns.data(), int(columns.size()));
        if (!rowAppended(before, ready))
            return;
    }
    pushPage(false, ready);   // the last page: the only one, empty, when there were no rows
}

void ReplyStream::produceParts(Db& db, const std::function<void()>& ready) {
    const qsizetype count = qMin<qsizetype>(partReaders(), query_.parts.size());
    std::vector<std::unique_ptr<ReaderRows>> readers;
    std::vector<std::thread> threads;
    // However this ends, the readers stop and are joined before their rows go.
    struct Joined {
        std::vector<std::unique_ptr<ReaderRows>>& readers;
        std::vector<std::thread>& threads;
        ~Joined() {
            for (const auto& reader : readers)
                reader->stop();
            for (std::thread& thread : threads)
                thread.join();
        }
    } joined{readers, threads};
    // Reader r reads parts r, r + count, ...: while the pages take one part, the others read
    // their next. The first reads on this stream's own connection, the others on connections
    // of their own opened for this reply.
    for (qsizetype r = 0; r < count; ++r) {
        readers.push_back(std::make_unique<ReaderRows>());
        threads.emplace_back(readParts, r == 0 ? &db : nullptr, db.path(), std::cref(query_.parts), r, count,
                             std::ref(*readers.back()));
    }
    QString failure;
    for (qsizetype p = 0; p < query_.parts.size() && failure.isEmpty(); ++p) {
        ReaderRows& reader = *readers[size_t(p % count)];
        RowBlock block;
        bool partEnded = false;
        while (!partEnded && reader.take(block)) {
            for (qsizetype i = 0; i < block.rows.count(); ++i) {
                const qsizetype before = body_.size();
                body_.append(block.rows.row(i));
                if (!rowAppended(before, ready))
                    return;
            }
            partEnded = block.lastOfPart;
        }
        if (!partEnded)
            failure = reader.failure().isEmpty() ? QStringLiteral("a part ended early") : reader.failure();
    }
    if (!failure.isEmpty())
        throw DbError{failure};
    pushPage(false, ready);   // the last page: the only one, empty, when there were no rows
}

void ReplyStream::startPage() {
    body_ = QByteArray();
    // Room for the heads, the rows of a page of the usual size, and the tail.
    body_.reserve(kStreamedHeadRoom + qMin(qsizetype(query_.paging) * 256, kPageBodyLimit) + 64);
    body_.resize(kStreamedHeadRoom);
    rows_ = 0;
}

bool ReplyStream::rowAppended(qsizetype before, const std::function<void()>& ready) {
    if (rows_ > 0 && (rows_ >= query_.paging || body_.size() - kStreamedHeadRoom > kPageBodyLimit)) {
        // The row opens the next page.
        const QByteArray row = body_.mid(before);
        body_.truncate(before);
        if (!pushPage(true, ready))
            return false;
        body_.append(row);
    }
    ++rows_;
    return true;
}

bool ReplyStream::pushPage(bool more, const std::function<void()>& ready) {
    // The page's buffer becomes its frame: its rows are not copied again.
    if (!push(streamedFrame(std::exchange(body_, QByteArray()), ++page_, more, rows_, query_.paging,
                            query_.returnValue)))
        return false;
    ready();
    startPage();
    return true;
}

bool ReplyStream::push(QByteArray frame) {
    if (whole_)
        built_.append(frame);   // shares the frame's bytes
    std::unique_lock<std::mutex> hold(lock_);
    const auto room = [this] { return cancelled_ || qsizetype(frames_.size()) < framesAhead_; };
    if (framesAhead_ > 0 && !room()) {
        // Once the client was that slow to read, the rest goes ahead of it while the memory allows.
        if (!buildingAhead_)
            buildingAhead_ = !room_.wait_for(hold, std::chrono::milliseconds(kRoomWaitMs), room);
        while (!room() && (!buildingAhead_ || g_bytesAhead.load() + frame.size() > kMostBytesAhead))
            room_.wait_for(hold, std::chrono::milliseconds(100));
    }
    if (cancelled_)
        return false;
    framesBytes_ += frame.size();
    g_bytesAhead += frame.size();
    frames_.push_back(std::move(frame));
    return true;
}

void ReplyStream::finish(const QString& error) {
    const std::lock_guard<std::mutex> hold(lock_);
    finished_ = true;
    error_ = error;
}

ReplyStream::Next ReplyStream::take(QByteArray& frame, QString& error) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (frames_.empty()) {
            if (!finished_)
                return Next::Later;
            error = error_;
            return error_.isEmpty() ? Next::Done : Next::Failed;
        }
        frame = std::move(frames_.front());
        frames_.pop_front();
        framesBytes_ -= frame.size();
        g_bytesAhead -= frame.size();
        ++taken_;
    }
    room_.notify_one();
    return Next::Frame;
}

void ReplyStream::cancel() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        cancelled_ = true;
    }
    room_.notify_one();
}
