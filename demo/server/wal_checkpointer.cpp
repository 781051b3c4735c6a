#include "demo/server/wal_checkpointer.h"

#include "demo/server/server_log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The checkpoint thread's two connections: one copies the log and starts it over, the other holds
// the read snapshot no copy goes past.
class LogCopier {
public:
    explicit LogCopier(const QString& path) : path_(path) {
        copier_.open(path);
        // Its own commits leave the copying to this thread too, and tell how long the log is.
        copier_.watchCommits([this](int frames) { framesAfterOwnCommit_ = frames; });
        snapshot_.openForReading(path);
    }
    ~LogCopier() {
        try {
            release();
        } catch (const DbError&) {
        }
    }
    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    // Pins the snapshot at the log's end. Only on a log not copied whole: a reader that starts on
    // a whole log reads the database file alone, and holds back neither a copy nor a start over.
    void pinAtEnd() {
        release();
        snapshot_.exec(QStringLiteral("BEGIN"));
        held_ = true;
        // The first read inside the transaction opens its snapshot.
        snapshot_.query(QStringLiteral("SELECT 1 FROM sqlite_schema LIMIT 1"));
    }

    Db::LogCopy copy() { return copier_.checkpointPassive(); }

    // Starts the log, copied whole, over from its head with a commit of its own that changes
    // nothing; false when a reader still on the log kept it (the commit was appended instead).
    bool startOver(int framesCopied) {
        // The write lock first: until it is held, the snapshot keeps any save from starting the
        // log over; then the snapshot goes, since a reader on the log keeps this commit from it too.
        Db::Transaction write(copier_);
        release();
        copier_.setUserVersion(copier_.userVersion());
        write.commit();
        return framesAfterOwnCommit_ <= std::max(framesCopied, 1);
    }

    // What the commits appended to the log, flushed to disk without copying it: the writer goes
    // on appending meanwhile, and nothing starts the log over.
    void flush() const {
        const int fd = ::open(QString(path_ + QStringLiteral("-wal")).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        if (::fdatasync(fd) != 0)
            logLine(QStringLiteral("flushing the log: ") + QString::fromLocal8Bit(strerror(errno)));
        ::close(fd);
    }

private:
    void release() {
        if (!held_)
            return;
        held_ = false;
        snapshot_.exec(QStringLiteral("COMMIT"));
    }

    QString path_;
    Db copier_;
    Db snapshot_;
    bool held_ = false;
    int framesAfterOwnCommit_ = 0;
};

} // namespace

WalCheckpointer::WalCheckpointer(Db& writer, Pace pace) : pace_(pace) {
    if (writer.path().isEmpty() || writer.path() == QLatin1String(":memory:"))
        return;
    writer_ = &writer;
    lastCommitMs_ = steadyMs();
    writer.watchCommits([this](int frames) { committed(frames); });
    thread_ = std::thread([this, path = writer.path()] { run(path); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (writer_)
        writer_->watchCommits({});
}

void WalCheckpointer::committed(int framesInLog) {
    framesInLog_.store(framesInLog, std::memory_order_relaxed);
    lastCommitMs_.store(steadyMs(), std::memory_order_relaxed);
    commits_.fetch_add(1, std::memory_order_release);
}

void WalCheckpointer::run(QString path) {
    std::optional<LogCopier> copier;
    try {
        copier.emplace(path);
    } catch (const DbError& e) {
        logLine(QStringLiteral("checkpoints: ") + e.what);
        return;
    }
    // The commits counted when this thread last started the log over; the log at the start is
    // looked at in any case.
    qint64 settled = -1;
    qint64 flushed = 0;
    // The last copy reached the log's end, and the snapshot pinned before it still keeps the
    // saves from starting the log over.
    bool whole = false;
    // Where the last copy ended: the log is long once as much again waits uncopied beyond it.
    int copiedTo = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(pace_.lookMs), [this] { return stop_; })) {
        const qint64 commits = commits_.load(std::memory_order_acquire);
        if (commits == settled)
            continue;
        lock.unlock();
        try {
            const bool quiet = steadyMs() - lastCommitMs_.load(std::memory_order_relaxed) >= pace_.quietMs;
            const int frames = framesInLog_.load(std::memory_order_relaxed);
            if (frames < copiedTo)
                copiedTo = 0;   // started over since
            const bool toTheEnd = quiet || frames >= pace_.longestLogFrames;
            if (toTheEnd || frames - copiedTo >= pace_.longLogFrames) {
                if (toTheEnd && !whole)
                    copier->pinAtEnd();
                // A failed copy (a full disk) or one another connection's copy kept out leaves the
                // log as it was; the next look tries again.
                const Db::LogCopy copy = copier->copy();
                if (!copy.failure.isEmpty())
                    logLine(QStringLiteral("checkpoint: ") + copy.failure);
                else if (copy.frames >= 0) {
                    // A copy that went further flushed the log to disk first; one that found it
                    // whole finds every frame flushed by the copies before it.
                    if (copy.whole() || copy.copied > copiedTo)
                        flushed = commits;
                    whole = copy.whole();
                    copiedTo = copy.copied;
                }
                if (whole && toTheEnd) {
                    const bool startedOver = copier->startOver(copy.frames);
                    whole = false;   // its own commit waits in the log
                    if (startedOver) {
                        settled = commits;
                        copiedTo = 0;
                    }
                }
            }
            if (commits != flushed) {
                copier->flush();
                flushed = commits;
            }
            if (!whole)
                copier->pinAtEnd();
        } catch (const DbError& e) {
            logLine(QStringLiteral("checkpoints: ") + e.what);
        }
        lock.lock();
    }
}
