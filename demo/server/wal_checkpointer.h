#pragma once
// Copies the write-ahead log back into the database file on a thread and a connection of its
// own. SQLite's automatic checkpoint runs inside the commit that crosses its threshold, so one
// save on the server's only thread paid for the copy and its flushes to disk, and every desk's
// request behind it waited. Here the server's connection only appends to the log; a passive
// checkpoint never blocks its writes nor the readers, and what it copies is already committed
// to the log, so a crash at any moment loses nothing a reply confirmed.
//
// Once the log has been copied whole, the writer's next commit starts it again from its head and
// first flushes the log's new header to disk, on the server's thread and under the write lock:
// on a busy disk that flush took tens of milliseconds, once over a hundred and fifty, while every
// desk's call waited behind it. Copied each second, the log was started again about once a second
// all through a desk room's busiest minutes. So it is copied only once the writes pause
// (Pace::quietMs without a commit) or it has grown long (Pace::longLogFrames); meanwhile what the
// commits appended is flushed to disk from here each look, as each copy flushed it before.
#include "demo/server/db.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class WalCheckpointer {
public:
    struct Pace {
        int lookMs = 1000;           // how often the log is looked at
        int quietMs = 1000;          // no commit for this long: the log is copied
        int longLogFrames = 16384;   // the log this long (64 MB of 4 KB pages): copied at once
    };
    // Takes the checkpoints over from the writer's connection; nothing for a database that lives
    // in memory.
    WalCheckpointer(Db& writer, Pace pace);
    // The writer copies its log itself again, as SQLite does by default.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    // On the writer's thread after each of its commits.
    void committed(int framesInLog);
    void run(QString path);
    // Copies the log now: writes pause or it has grown long.
    bool copyDue(qint64 nowMs) const;

    Db* writer_ = nullptr;
    Pace pace_;
    std::atomic<qint64> commits_{0};
    std::atomic<qint64> lastCommitMs_{0};
    std::atomic<int> framesInLog_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
