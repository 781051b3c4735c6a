#pragma once
// A thin SQLite handle: every value is bound as a parameter, every column read as text.
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

using DbRows = QList<QStringList>;

struct DbError {
    QString what;
};

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void open(const QString& path);          // throws DbError
    void exec(const QString& sql);           // statements without parameters
    DbRows query(const QString& sql, const QStringList& params = {});
    int run(const QString& sql, const QStringList& params = {});   // rows changed
    QString scalar(const QString& sql, const QStringList& params = {});
    int userVersion();
    void setUserVersion(int version);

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
    sqlite3* handle_ = nullptr;
};
