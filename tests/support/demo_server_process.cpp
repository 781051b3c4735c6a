#include "tests/support/demo_server_process.h"

#include <QDeadlineTimer>

DemoServerProcess::DemoServerProcess(const QStringList& extraArgs) : process_(std::make_unique<QProcess>()) {
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath()};
    args += extraArgs;
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QStringLiteral(VELMOR_DEMO_SERVER_PATH), args);
    if (!process_->waitForStarted(10000)) {
        errors_ = process_->errorString();
        return;
    }
    QDeadlineTimer deadline(30000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        if (!process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        out += process_->readAllStandardOutput();
        const qsizetype at = out.indexOf("LISTENING ");
        const qsizetype eol = out.indexOf('\n', at);
        if (at >= 0 && eol > at) {
            port_ = quint16(out.mid(at + 10, eol - at - 10).trimmed().toUInt());
            return;
        }
    }
    errors_ = QStringLiteral("no LISTENING line from the demo server");
}

DemoServerProcess::~DemoServerProcess() {
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000))
            process_->kill();
        process_->waitForFinished(3000);
    }
}

QString DemoServerProcess::dbPath() const { return dir_.filePath(QStringLiteral("demo.db")); }

void DemoServerProcess::exportAddress() const {
    qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port_));
}
