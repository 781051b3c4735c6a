#include "tests/support/demo_server_process.h"

DemoServerProcess::DemoServerProcess(const QStringList& extraArgs) {
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath()};
    args += extraArgs;
    process_ = std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_DEMO_SERVER_PATH), args);
}

QString DemoServerProcess::dbPath() const {
    return dir_.filePath(QStringLiteral("demo.db"));
}

void DemoServerProcess::exportAddress() const {
    qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(process_->port()));
}
