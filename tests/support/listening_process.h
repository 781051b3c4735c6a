#pragma once
// Starts a stand-in program that prints "LISTENING <port>" once it listens, as every
// stand-in does when it is given the port 0, and stops it again. The stand-in runs in a
// process group of its own and is killed when the test dies, so a crashed test leaves no
// server behind holding ctest's output open.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class ListeningProcess {
public:
    ListeningProcess(const QString& program, const QStringList& args);
    // Started without waiting for its "LISTENING" line: for a stand-in that comes up while the
    // test's thread is blocked (a reconnect waits on it). port() stays 0.
    struct NoWait {};
    ListeningProcess(const QString& program, const QStringList& args, NoWait);
    ~ListeningProcess();
    bool started() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString errors() const { return errors_; }
    qint64 processId() const { return process_->processId(); }

private:
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString errors_;
};
