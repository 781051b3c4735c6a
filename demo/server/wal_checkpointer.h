#pragma once
// Copies the write-ahead log back into the database file on a thread and connections of its
// own. SQLite's automatic checkpoint runs inside the commit that crosses its threshold, so one
// save on the server's only thread paid for the copy and its flushes to disk, and every desk's
// request behind it waited. Here the server's connection only appends to the log; a passive
// checkpoint never blocks its writes nor the readers, and what it copies is already committed
// to the log, so a crash at any moment loses nothing a reply confirmed.
//
// A log copied whole is started over from its head by the next commit, which first writes and
// flushes the log's new header to disk under the write lock: on a busy disk tens of
// milliseconds, once over a hundred and fifty, and when that commit was a save, every desk's call
// waited behind it on the server's thread. So no save ever finds the log copied whole:
// - Once the saves pause (Pace::quietMs without a commit) the log is copied to its end and at once
//   started over here, by a commit of this thread's own that writes nothing new (the database's
//   user version written again), which pays for the header's flush. A read snapshot pinned at the
//   log's end before the copy keeps a save that comes between the copy and that commit from
//   starting the log over itself (a commit starts the log over only when no reader is on it);
//   a save that comes while this thread holds the write lock waits for that one flush.
// - While saves go on, once Pace::longLogFrames wait uncopied the log is copied only up to a read
//   snapshot held beside them, pinned at the log's end one look before: what the saves appended
//   since is never copied, so the log is never whole and no save starts it over.
// - A log that grew very long (Pace::longestLogFrames) while the saves never paused is copied to
//   its end as when they pause, and started over here at the first copy no save overtook, so the
//   file on disk stays bounded.
// Meanwhile what the commits appended is flushed to disk from here each look.
#include "demo/server/db.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class WalCheckpointer {
public:
    struct Pace {
        int lookMs = 1000;              // how often the log is looked at
        int quietMs = 1000;             // no commit for this long: copied to its end, started over
        int longLogFrames = 16384;      // this many uncopied (64 MB of 4 KB pages): copied to the held snapshot
        int longestLogFrames = 65536;   // this long (256 MB): copied to its end though saves go on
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
