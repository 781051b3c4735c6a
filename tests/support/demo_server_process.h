#pragma once
// Starts velmor-demo-server on a free loopback port with a fresh database.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class DemoServerProcess {
public:
    explicit DemoServerProcess(const QStringList& extraArgs = {});
    ~DemoServerProcess();
    bool started() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString dbPath() const;
    QString errors() const { return errors_; }
    // Points the client's server settings (VELMOR_SERVER) at this server.
    void exportAddress() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString errors_;
};
