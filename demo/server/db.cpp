#include "demo/server/db.h"

#include <sqlite3.h>

namespace {

// Statements kept per connection: the server's procedures ask the same few hundred texts
// over and over, and parsing the board's search (a hundred columns) cost more than running
// a refresh of it.
constexpr qsizetype kKeptStatements = 256;

// SQLite counts every allocation under one lock of the whole process unless told not to; the
// readers, each allocating its page cache anew after every write, waited on each other there.
// Set before the library's first use; a process that used it already keeps its setting.
const bool kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

DbError errorOf(sqlite3* handle) {
    return DbError{QString::fromUtf8(sqlite3_errmsg(handle)), (sqlite3_extended_errcode(handle) & 0xff) == SQLITE_FULL};
}

// SQLite's own threshold of the log's frames at which a commit copies the log.
constexpr int kSqliteAutoCheckpointFrames = 1000;

} // namespace

// A statement in use, handed back to its connection when it goes.
class Db::Lease {
public:
    Lease(Db& db, const QString& sql, const QStringList& params) : db_(db), sql_(sql), stmt(db.acquire(sql, params)) {}
    ~Lease() { db_.release(sql_, stmt); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

private:
    Db& db_;
    const QString& sql_;

public:
    sqlite3_stmt* const stmt;
};

Db::~Db() {
    for (sqlite3_stmt* stmt : std::as_const(idle_))
        sqlite3_finalize(stmt);
    if (handle_)
        sqlite3_close(handle_);
}

void Db::open(const QString& path) {
    // A connection is only ever used by one thread at a time (the server's own, or one
    // reader), so SQLite's lock around every call, a quarter of a long reply's cost, goes.
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw DbError{QStringLiteral("cannot open ") + path};
    path_ = path;
    // The write lock is the server's alone, but a reader that finds the log's index header in
    // the middle of a commit takes it for a moment to read the header again: a write meanwhile
    // waits for it rather than failing the caller's save.
    sqlite3_busy_timeout(handle_, 5000);
    exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"));
    mapForReading();
}

// The server's own connection reads pages straight from a mapping of the file: it makes the
// writes itself, so its mapping stays. A reader does not: SQLite drops a connection's whole mapping whenever it starts
// a read after another connection's write, and mapping a file of hundreds of megabytes again
// (its page tables torn down on every core, every page faulted in anew) cost a reader far more,
// with desks saving many times a second, than copying the pages it reads.
void Db::mapForReading() { exec(QStringLiteral("PRAGMA mmap_size=1073741824;")); }

void Db::openForReading(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        throw DbError{QStringLiteral("cannot open ") + path};
    path_ = path;
    // A checkpoint of the writer can hold a reader back for a moment; it waits instead of failing.
    sqlite3_busy_timeout(handle_, 5000);
    // Pages a reader keeps between its reads while nothing is written (about 32 MB).
    exec(QStringLiteral("PRAGMA cache_size=-32768;"));
}

void Db::exec(const QString& sql) {
    char* err = nullptr;
    if (const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        QString what = QString::fromUtf8(err ? err : "sqlite error");
        sqlite3_free(err);
        throw DbError{what, (rc & 0xff) == SQLITE_FULL};
    }
}

sqlite3_stmt* Db::acquire(const QString& sql, const QStringList& params) {
    sqlite3_stmt* stmt = idle_.take(sql);
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw errorOf(handle_);
        }
    }
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray v = params.at(i).toUtf8();
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    return stmt;
}

void Db::release(const QString& sql, sqlite3_stmt* stmt) {
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A text in use twice at once (a query inside a cursor's loop) keeps only one.
    if (idle_.size() < kKeptStatements && !idle_.contains(sql))
        idle_.insert(sql, stmt);
    else
        sqlite3_finalize(stmt);
}

DbRows Db::query(const QString& sql, const QStringList& params) {
    const Lease st(*this, sql, params);
    DbRows rows;
    const int cols = sqlite3_column_count(st.stmt);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, c));
            row.append(t ? QString::fromUtf8(t, sqlite3_column_bytes(st.stmt, c)) : QString());
        }
        rows.append(row);
    }
    if (rc != SQLITE_DONE)
        throw errorOf(handle_);
    return rows;
}

int Db::run(const QString& sql, const QStringList& params) {
    const Lease st(*this, sql, params);
    const int rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw errorOf(handle_);
    return sqlite3_changes(handle_);
}

QString Db::scalar(const QString& sql, const QStringList& params) {
    const DbRows rows = query(sql, params);
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

QStringList Db::columnNames(const QString& sql) {
    const Lease st(*this, sql, {});
    QStringList names;
    const int cols = sqlite3_column_count(st.stmt);
    for (int c = 0; c < cols; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(st.stmt, c)));
    return names;
}

int Db::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

Db::WriteMark Db::writeMark() { return {ownChanges(), scalar(QStringLiteral("PRAGMA data_version")).toLongLong()}; }

qint64 Db::ownChanges() { return sqlite3_total_changes64(handle_); }

void Db::watchCommits(std::function<void(int)> committed) {
    committed_ = std::move(committed);
    if (!committed_) {
        sqlite3_wal_autocheckpoint(handle_, kSqliteAutoCheckpointFrames);
        return;
    }
    // In place of SQLite's own hook, which copied the log at a threshold inside the commit.
    sqlite3_wal_hook(
        handle_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<Db*>(self)->committed_(frames);
            return SQLITE_OK;
        },
        this);
}

Db::LogCopy Db::checkpointPassive() {
    LogCopy copy;
    const int rc = sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &copy.frames, &copy.copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        copy.failure = errorOf(handle_).what;
    return copy;
}

void Db::setUserVersion(int version) { exec(QStringLiteral("PRAGMA user_version=%1").arg(version)); }

Db::Transaction::Transaction(Db& db) : db_(db) {
    db_.exec(sqlite3_db_readonly(db_.handle_, "main") == 1 ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

Db::Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
}

void Db::Transaction::commit() {
    db_.exec(QStringLiteral("COMMIT"));
    done_ = true;
}

Db::Cursor::Cursor(Db& db, const QString& sql, const QStringList& params)
    : db_(db), sql_(sql), stmt_(db.acquire(sql, params)) {}

Db::Cursor::~Cursor() { db_.release(sql_, stmt_); }

bool Db::Cursor::next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw errorOf(db_.handle_);
    return false;
}

int Db::Cursor::columns() const { return sqlite3_column_count(stmt_); }

qint64 Db::Cursor::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

QByteArrayView Db::Cursor::text(int column) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return t ? QByteArrayView(t, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}
