#include "demo/server/reader_pool.h"

#include "demo/server/bulk_priority.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Each reader thread's own connection, opened on its first job and closed when the thread ends.
thread_local std::unique_ptr<Db> t_reader;

Db* readerConnection(const QString& path) {
    if (!t_reader) {
        auto db = std::make_unique<Db>();
        try {
            db->openForReading(path);
        } catch (const DbError&) {
            return nullptr;
        }
        t_reader = std::move(db);
    }
    return t_reader.get();
}

// Holds each warming job until every thread has one, so that no thread takes two of them.
class Gathering {
public:
    explicit Gathering(int all) : missing_(all) {}
    void arriveAndWait() {
        std::unique_lock<std::mutex> hold(lock_);
        if (--missing_ <= 0)
            all_.notify_all();
        // Bounded: a thread that cannot be made must not hold the others for good.
        all_.wait_for(hold, std::chrono::seconds(2), [this] { return missing_ <= 0; });
    }
    // For the thread that started the jobs, with the same bound.
    void waitForAll() {
        std::unique_lock<std::mutex> hold(lock_);
        all_.wait_for(hold, std::chrono::seconds(2), [this] { return missing_ <= 0; });
    }

private:
    std::mutex lock_;
    std::condition_variable all_;
    int missing_;
};

} // namespace

ReaderPool::ReaderPool(const QString& dbPath, int threads, Priority priority) : priority_(priority) {
    if (!dbPath.isEmpty() && dbPath != QLatin1String(":memory:"))
        path_ = dbPath;
    pool_.setMaxThreadCount(qMax(1, threads));
    // The threads, and so their connections, stay for the server's life.
    pool_.setExpiryTimeout(-1);
}

ReaderPool::~ReaderPool() { pool_.waitForDone(); }

void ReaderPool::warm(qsizetype memoryEach) {
    if (!available())
        return;
    auto gathering = std::make_shared<Gathering>(threads());
    for (int i = 0; i < threads(); ++i) {
        pool_.start([path = path_, gathering, memoryEach, bulk = priority_ == Priority::Bulk] {
            lowerThreadBelowServer(bulk ? kBulkNiceSteps : kReaderNiceSteps);
            if (memoryEach > 0) {
                // Every page written once, through a pointer the compiler may not see past.
                const auto block = std::make_unique<char[]>(size_t(memoryEach));
                volatile char* pages = block.get();
                for (qsizetype at = 0; at < memoryEach; at += 4096)
                    pages[at] = 1;
            }
            if (Db* db = readerConnection(path)) {
                try {
                    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
                } catch (const DbError&) {
                    // A real call meets the same failure and answers it.
                }
            }
            gathering->arriveAndWait();
        });
    }
    // The connections' files are open before the server takes connections: opened later, they
    // would find the descriptors the server keeps spare already taken by idle connections.
    gathering->waitForAll();
}

void ReaderPool::run(std::function<void(Db*)> job, int priority) {
    pool_.start([path = path_, job = std::move(job), bulk = priority_ == Priority::Bulk] {
        lowerThreadBelowServer(bulk ? kBulkNiceSteps : kReaderNiceSteps);
        job(readerConnection(path));
    }, priority);
}
