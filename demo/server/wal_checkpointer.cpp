#include "demo/server/wal_checkpointer.h"

#include "demo/server/server_log.h"

WalCheckpointer::WalCheckpointer(Db& writer, int intervalMs) : intervalMs_(intervalMs) {
    if (writer.path().isEmpty() || writer.path() == QLatin1String(":memory:"))
        return;
    writer.stopAutoCheckpoint();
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
}

void WalCheckpointer::run(QString path) {
    Db db;
    try {
        db.open(path);
    } catch (const DbError& e) {
        logLine(QStringLiteral("checkpoints: ") + e.what);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stop_; })) {
        lock.unlock();
        // A failed copy (a full disk) leaves the log as it is; the next round tries again.
        if (const QString failure = db.checkpointPassive(); !failure.isEmpty())
            logLine(QStringLiteral("checkpoint: ") + failure);
        lock.lock();
    }
}
