#include "tests/support/demo_server_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <algorithm>

QString demoServerPath() { return QStringLiteral(VELMOR_DEMO_SERVER_PATH); }

// Seeding a new demo database costs the server seconds of CPU, and a run of the tests starts
// hundreds of servers. The first start after the server is built seeds a database beside it;
// every later one starts on a copy, whose seeds the server moves to today as on any kept
// database.
bool copySeededDatabase(const QString& target) {
    const QFileInfo server(demoServerPath());
    const QString seeded =
        server.dir().filePath(QStringLiteral("seeded-%1.db").arg(server.lastModified().toMSecsSinceEpoch()));
    QLockFile lock(seeded + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    if (!QFileInfo::exists(seeded)) {
        const QString partial = seeded + QStringLiteral(".partial");
        QFile::remove(partial);
        if (QProcess::execute(server.filePath(), {QStringLiteral("--db"), partial, QStringLiteral("--seed-only")}) != 0 ||
            !QFile::rename(partial, seeded))
            return false;
    }
    return QFile::copy(seeded, target);
}

DemoServerProcess::DemoServerProcess(const QStringList& extraArgs) : extraArgs_(extraArgs) {
    const bool ownScale = std::any_of(extraArgs_.begin(), extraArgs_.end(),
                                      [](const QString& arg) { return arg.startsWith(QLatin1String("--scale")); });
    // A server of another scale seeds its own.
    if (!ownScale)
        copySeededDatabase(dbPath());
    process_ = std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_DEMO_SERVER_PATH), args(0));
    port_ = process_->port();
}

QStringList demoServerTestArgs() {
    // A test's server answers a few calls: the memory the server makes ready for a room of
    // desks would cost most of its CPU, on every one of the hundreds of starts of a run.
    return {QStringLiteral("--reader-memory-mb"), QStringLiteral("0")};
}

QStringList DemoServerProcess::args(quint16 port) const {
    return QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--db"), dbPath()} +
           demoServerTestArgs() + extraArgs_;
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
