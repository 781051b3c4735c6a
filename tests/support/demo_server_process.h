#pragma once
// Starts velmor-demo-server on a free loopback port with a fresh database.
#include "tests/support/listening_process.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class DemoServerProcess {
public:
    explicit DemoServerProcess(const QStringList& extraArgs = {});
    bool started() const { return process_->started(); }
    quint16 port() const { return process_->port(); }
    QString dbPath() const;
    QString errors() const { return process_->errors(); }
    // Points the client's server settings (VELMOR_SERVER) at this server.
    void exportAddress() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<ListeningProcess> process_;
};
