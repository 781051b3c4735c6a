#include "tests/support/listening_process.h"

#include <QDeadlineTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

ListeningProcess::ListeningProcess(const QString& program, const QStringList& args, NoWait)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setChildProcessModifier([parent = ::getpid()] {
        // Only async-signal-safe calls here: the child has not run exec yet.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the test died before the signal was armed
            ::_exit(127);
    });
    process_->start(program, args);
}

ListeningProcess::ListeningProcess(const QString& program, const QStringList& args)
    : ListeningProcess(program, args, NoWait{}) {
    // Generous limits: a stand-in seeding a fresh database on a machine busy with a parallel
    // test run can take many seconds, and a limit that trips there fails tests for nothing.
    if (!process_->waitForStarted(60000)) {
        errors_ = process_->errorString();
        return;
    }
    QDeadlineTimer deadline(180000);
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
        // Whatever the stand-in started goes with it.
        if (const qint64 pid = process_->processId(); pid > 0)
            ::kill(-pid_t(pid), SIGTERM);
        process_->terminate();
        if (!process_->waitForFinished(3000))
            process_->kill();
        process_->waitForFinished(3000);
    }
}
