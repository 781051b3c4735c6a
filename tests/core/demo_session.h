#pragma once
// A demo server on a free port and the client's link to it, with one user logged in.
#include "demo/server/db.h"
#include "tests/support/demo_server_process.h"

#include <QString>

class DemoSession {
public:
    DemoSession();    // starts the server and points the link at it
    ~DemoSession();   // drops the link

    bool started() const { return server_.started(); }
    QString errors() const { return server_.errors(); }
    QString dbPath() const { return server_.dbPath(); }
    // Connects anew and logs id in with the demo password; true once the login is accepted.
    bool login(const QString& id);
    bool login(const QString& id, const QString& password);

    // The server's database read and written beside it, each call on a connection of its own.
    DbRows query(const QString& sql, const QStringList& params = {}) const;
    void run(const QString& sql, const QStringList& params = {}) const;

private:
    DemoServerProcess server_;
};
