#include "tests/support/demo_server_process.h"

QString demoServerPath() { return QStringLiteral(VELMOR_DEMO_SERVER_PATH); }

DemoServerProcess::DemoServerProcess(const QStringList& extraArgs) : extraArgs_(extraArgs) {
    process_ = std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_DEMO_SERVER_PATH), args(0));
    port_ = process_->port();
}

QStringList DemoServerProcess::args(quint16 port) const {
    return QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--db"), dbPath()} + extraArgs_;
}

QString DemoServerProcess::dbPath() const {
    return dir_.filePath(QStringLiteral("demo.db"));
}

void DemoServerProcess::exportAddress() const {
    qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port_));
}

void DemoServerProcess::stop() { process_.reset(); }

bool DemoServerProcess::restart() {
    process_ = std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_DEMO_SERVER_PATH), args(port_));
    return process_->started() && process_->port() == port_;
}

void DemoServerProcess::restartAfter(int ms) {
    const QStringList shell{QStringLiteral("-c"),
                            QStringLiteral("sleep %1; exec \"$0\" \"$@\"").arg(double(ms) / 1000.0),
                            QStringLiteral(VELMOR_DEMO_SERVER_PATH)};
    process_ = std::make_unique<ListeningProcess>(QStringLiteral("/bin/sh"), shell + args(port_),
                                                  ListeningProcess::NoWait{});
}
