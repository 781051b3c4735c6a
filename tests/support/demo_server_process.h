#pragma once
// Starts velmor-demo-server on a free loopback port with a fresh database.
#include "tests/support/listening_process.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The built velmor-demo-server, for a test that starts it its own way.
QString demoServerPath();
// Copies the database the built server seeds (seeded once, on the first call after it is built)
// to target; false when there is none to copy, and a server or a test then seeds its own.
bool copySeededDatabase(const QString& target);
// The options every test's server starts with, after its port and database.
QStringList demoServerTestArgs();

class DemoServerProcess {
public:
    explicit DemoServerProcess(const QStringList& extraArgs = {});
    bool started() const { return process_ && process_->started(); }
    quint16 port() const { return port_; }
    qint64 processId() const { return process_ ? process_->processId() : 0; }
    QString dbPath() const;
    QString errors() const { return process_ ? process_->errors() : QStringLiteral("stopped"); }
    // Points the client's server settings (VELMOR_SERVER) at this server.
    void exportAddress() const;
    // The server goes down, and comes back on the same port with the same database.
    void stop();
    bool restart();
    // The same, after ms milliseconds, without waiting for it here.
    void restartAfter(int ms);

private:
    QStringList args(quint16 port) const;

    QTemporaryDir dir_;
    QStringList extraArgs_;
    quint16 port_ = 0;
    std::unique_ptr<ListeningProcess> process_;
};
