#include "tests/support/listening_process.h"

#include <QDeadlineTimer>

ListeningProcess::ListeningProcess(const QString& program, const QStringList& args)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(program, args);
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
    errors_ = QStringLiteral("no LISTENING line from ") + program;
}

ListeningProcess::~ListeningProcess() {
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000))
            process_->kill();
        process_->waitForFinished(3000);
    }
}
