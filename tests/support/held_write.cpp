// Preloaded into the demo server (LD_PRELOAD) by a test: one write of an order is held open on
// the server's thread, after it read the clock, while a read on a reader thread takes the clock
// in a later second and opens its snapshot. The server's own threads stage it, through the
// database calls they make anyway:
// - While the file VELMOR_HELD_WRITE_ARM exists, the next clock read of a reader connection (its
//   query of the clock's settings) takes it away and waits there for the write.
// - The next statement of the writing connection that changes an order ("UPDATE orders") is
//   the write: it waits before it runs until that reader's snapshot is open.
// - The reader goes on once the system clock is past the second the write was held in, so each
//   clock it reads from then on is later than the write's.
// - Its first statement inside a transaction opens its snapshot; the write goes on after it.
// Each wait gives up after kLongestWait, so a test that stages half of it never hangs the server.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

using Step = int (*)(sqlite3_stmt*);

Step realStep() {
    static const auto real = reinterpret_cast<Step>(::dlsym(RTLD_NEXT, "sqlite3_step"));
    return real;
}

const char* armPath() {
    static const char* const path = [] {
        const char* text = std::getenv("VELMOR_HELD_WRITE_ARM");
        return text && *text ? text : nullptr;
    }();
    return path;
}

constexpr auto kLongestWait = std::chrono::seconds(20);

enum class Stage { Idle, ReaderWaits, WriteHeld, SnapshotOpen };

std::mutex lock;
std::condition_variable moved;
Stage stage = Stage::Idle;
sqlite3* reader = nullptr;
std::chrono::system_clock::time_point heldAt;

bool begins(sqlite3_stmt* stmt, const char* text) {
    const char* sql = sqlite3_sql(stmt);
    return sql && std::strncmp(sql, text, std::strlen(text)) == 0;
}

std::chrono::seconds secondOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch());
}

// On the reader that took the arm: waits for the write, then for the clock's next second.
void waitForTheWrite(std::unique_lock<std::mutex>& held) {
    if (!moved.wait_for(held, kLongestWait, [] { return stage == Stage::WriteHeld; })) {
        stage = Stage::Idle;
        reader = nullptr;
        return;
    }
    const auto writeSecond = secondOf(heldAt);
    held.unlock();
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (secondOf(std::chrono::system_clock::now()) <= writeSecond && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

extern "C" int sqlite3_step(sqlite3_stmt* stmt) {
    if (!armPath())
        return realStep()(stmt);
    sqlite3* db = sqlite3_db_handle(stmt);
    if (sqlite3_db_readonly(db, "main") == 1) {
        std::unique_lock<std::mutex> held(lock);
        if (db == reader && stage == Stage::WriteHeld && !sqlite3_get_autocommit(db)) {
            held.unlock();
            const int rc = realStep()(stmt);
            held.lock();
            stage = Stage::SnapshotOpen;
            reader = nullptr;
            moved.notify_all();
            return rc;
        }
        if (stage == Stage::Idle && begins(stmt, "SELECT key, value FROM server_settings") &&
            ::unlink(armPath()) == 0) {
            stage = Stage::ReaderWaits;
            reader = db;
            waitForTheWrite(held);
        }
    } else if (begins(stmt, "UPDATE orders")) {
        std::unique_lock<std::mutex> held(lock);
        if (stage == Stage::ReaderWaits) {
            heldAt = std::chrono::system_clock::now();
            stage = Stage::WriteHeld;
            moved.notify_all();
            moved.wait_for(held, kLongestWait, [] { return stage == Stage::SnapshotOpen; });
            stage = Stage::Idle;
            reader = nullptr;
        }
    }
    return realStep()(stmt);
}
