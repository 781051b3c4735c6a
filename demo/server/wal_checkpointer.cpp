#include "demo/server/wal_checkpointer.h"

#include "demo/server/server_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the commits appended to the log, flushed to disk without copying it: the writer goes on
// appending meanwhile, and nothing starts the log again.
void flushLog(const QString& dbPath) {
    const int fd = ::open(QString(dbPath + QStringLiteral("-wal")).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fdatasync(fd) != 0)
        logLine(QStringLiteral("flushing the log: ") + QString::fromLocal8Bit(strerror(errno)));
    ::close(fd);
}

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

bool WalCheckpointer::copyDue(qint64 nowMs) const {
    return nowMs - lastCommitMs_.load(std::memory_order_relaxed) >= pace_.quietMs ||
           framesInLog_.load(std::memory_order_relaxed) >= pace_.longLogFrames;
}

void WalCheckpointer::run(QString path) {
    Db db;
    try {
        db.open(path);
    } catch (const DbError& e) {
        logLine(QStringLiteral("checkpoints: ") + e.what);
        return;
    }
    // What the log held at the start is copied at the first look.
    qint64 copied = -1;
    qint64 flushed = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(pace_.lookMs), [this] { return stop_; })) {
        lock.unlock();
        const qint64 commits = commits_.load(std::memory_order_acquire);
        if (commits != copied && copyDue(steadyMs())) {
            // A failed copy (a full disk) leaves the log as it is; the next look tries again.
            if (const QString failure = db.checkpointPassive(); !failure.isEmpty())
                logLine(QStringLiteral("checkpoint: ") + failure);
            else
                copied = commits;
            flushed = commits;
        } else if (commits != flushed) {
            flushLog(path);
            flushed = commits;
        }
        lock.lock();
    }
}
