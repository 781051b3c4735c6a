#pragma once
// A demo server on a free port and the client's link to it, with one user logged in.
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

private:
    DemoServerProcess server_;
};
