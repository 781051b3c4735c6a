#include "demo/server/reader_pool.h"

#include <memory>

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

} // namespace

ReaderPool::ReaderPool(const QString& dbPath, int threads) {
    if (!dbPath.isEmpty() && dbPath != QLatin1String(":memory:"))
        path_ = dbPath;
    pool_.setMaxThreadCount(qMax(1, threads));
    // The threads, and so their connections, stay for the server's life.
    pool_.setExpiryTimeout(-1);
}

ReaderPool::~ReaderPool() { pool_.waitForDone(); }

void ReaderPool::run(std::function<void(Db*)> job) {
    pool_.start([path = path_, job = std::move(job)] { job(readerConnection(path)); });
}
