#pragma once
// A thin SQLite handle: every value is bound as a parameter, every column read as text.
// One thread at a time uses a connection; threads that read beside each other open their own.
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

using DbRows = QList<QStringList>;

struct DbError {
    QString what;
    bool diskFull = false;   // the write failed for want of room on the disk
};

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void open(const QString& path);          // throws DbError
    // A second connection to a database another connection writes: it reads only, and in WAL
    // mode it reads alongside the writer and the other readers.
    void openForReading(const QString& path);   // throws DbError
    const QString& path() const { return path_; }
    void exec(const QString& sql);           // statements without parameters
    DbRows query(const QString& sql, const QStringList& params = {});
    int run(const QString& sql, const QStringList& params = {});   // rows changed
    QString scalar(const QString& sql, const QStringList& params = {});
    // The names of a query's columns, as its text names them (an "AS" name where it gives one).
    QStringList columnNames(const QString& sql);
    int userVersion();
    void setUserVersion(int version);
    // Calls `committed` on the committing thread after each of this connection's commits, with
    // the frames the log then holds. The commits no longer copy the log into the database file
    // themselves; a connection of another thread does (WalCheckpointer). An empty one gives
    // the copying back to the commits, at SQLite's own threshold.
    void watchCommits(std::function<void(int framesInLog)> committed);
    // Copies what the log holds and no reader still needs into the database file, without
    // waiting for the writer or the readers.
    struct LogCopy {
        QString failure;   // empty when nothing failed
        int frames = -1;   // the frames in the log; -1 when another copy was under way
        int copied = -1;   // of them, those now in the database file
        // The log is copied to its end (or empty): the next write starts it over from its head.
        bool whole() const { return failure.isEmpty() && frames >= 0 && copied == frames; }
    };
    LogCopy checkpointPassive();

    // Moves whenever anything is written to the database, by this connection or any other
    // (another process included), once it is committed; equal marks mean nothing was written
    // in between.
    struct WriteMark {
        qint64 own = -1;      // rows this connection has changed
        qint64 others = -1;   // SQLite's data version: moves with other connections' commits
        bool operator==(const WriteMark&) const = default;
    };
    WriteMark writeMark();
    // Rows this connection has changed so far: unmoved over a call, the call wrote nothing here.
    qint64 ownChanges();

    // Steps through a query's rows, each column read as its UTF-8 bytes.
    class Cursor {
    public:
        // The statement is prepared once per connection and kept for the next query of the
        // same text.
        Cursor(Db& db, const QString& sql, const QStringList& params);
        ~Cursor();
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        bool next();   // throws DbError
        int columns() const;
        QByteArrayView text(int column) const;
        // The column as SQLite's integer: for a column that holds integers (a row id).
        qint64 integer(int column) const;

    private:
        Db& db_;
        QString sql_;
        struct sqlite3_stmt* stmt_ = nullptr;
    };

    // On a connection that may write, the transaction holds the write lock from its start: another
    // connection's commit between its first read and its first write (the log's copier starting
    // the log over) would otherwise refuse that write instead of waiting for it.
    class Transaction {
    public:
        explicit Transaction(Db& db);
        ~Transaction();
        void commit();

    private:
        Db& db_;
        bool done_ = false;
    };

private:
    class Lease;
    void mapForReading();
    // A statement of that text with the parameters bound: the one kept idle, else a new one.
    sqlite3_stmt* acquire(const QString& sql, const QStringList& params);
    // Resets it and keeps it for the next query of the same text, or finalizes it.
    void release(const QString& sql, sqlite3_stmt* stmt);

    sqlite3* handle_ = nullptr;
    QHash<QString, sqlite3_stmt*> idle_;   // prepared statements not in use, by their text
    QString path_;
    std::function<void(int)> committed_;
};
