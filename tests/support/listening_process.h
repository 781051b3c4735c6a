#pragma once
// Starts a stand-in program that prints "LISTENING <port>" once it listens, as every
// stand-in does when it is given the port 0, and stops it again.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class ListeningProcess {
public:
    ListeningProcess(const QString& program, const QStringList& args);
    ~ListeningProcess();
    bool started() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString errors() const { return errors_; }

private:
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString errors_;
};
