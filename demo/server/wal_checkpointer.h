#pragma once
// Copies the write-ahead log back into the database file on a thread and a connection of its
// own. SQLite's automatic checkpoint runs inside the commit that crosses its threshold, so one
// save on the server's only thread paid for the copy and its flushes to disk, and every desk's
// request behind it waited. Here the server's connection only appends to the log; a passive
// checkpoint never blocks its writes nor the readers, and what it copies is already committed
// to the log, so a crash at any moment loses nothing a reply confirmed.
#include "demo/server/db.h"

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

class WalCheckpointer {
public:
    // Takes the checkpoints over from the writer's connection; nothing for a database that lives
    // in memory.
    WalCheckpointer(Db& writer, int intervalMs);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void run(QString path);

    int intervalMs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
