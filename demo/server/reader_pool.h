#pragma once
// The server's reader threads: each reads through a connection of its own to the server's
// database, so long reads run beside each other and beside the server's own thread, which
// keeps the sessions and makes every write.
#include "demo/server/db.h"

#include <QString>
#include <QThreadPool>
#include <functional>

class ReaderPool {
public:
    // Requests: the threads answer desks' calls; Bulk: they run below those (bulk_priority.h).
    enum class Priority { Requests, Bulk };
    // No readers for a database that lives in memory (no other connection can see it).
    ReaderPool(const QString& dbPath, int threads, Priority priority = Priority::Requests);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    bool available() const { return !path_.isEmpty(); }
    // Runs the job on a reader thread with that thread's connection, or null when the
    // connection cannot be opened; jobs of a higher priority waiting go first.
    void run(std::function<void(Db*)> job, int priority = 0);
    // Starts every thread and opens its connection with the schema read, so that the first
    // calls (a desk room logging in at once) find them ready. Each thread also touches and frees
    // `memoryEach` bytes, which a process that keeps freed memory (the server's main) then holds
    // ready for that thread's replies. Returns once the connections are open.
    void warm(qsizetype memoryEach = 0);
    void waitForDone() { pool_.waitForDone(); }
    int threads() const { return pool_.maxThreadCount(); }

private:
    QString path_;
    Priority priority_;
    QThreadPool pool_;
};
