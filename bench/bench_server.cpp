/*
 * Finds or starts the demo server for a benchmark, reads process figures from /proc and the POSIX
 * clocks, and logs a counsellor in. An address from the environment wins; failing that, a child
 * process is started and its port is read from its output. A non-empty address is the one sign of
 * success, so callers check started() before using host or port. The counsellor builds on such a
 * server and keeps its link in the global dm.
 */
#include "bench_server.h"

#include "core/link/server_link.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <ctime>
#include <unistd.h>

namespace {

QString serverProgram() {
    const QString env = qEnvironmentVariable("VELMOR_DEMO_SERVER");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/server/velmor-demo-server");
}

// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
double statusBytes(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The key carries its colon, so "VmRSS:" with "  1234 kB" after it leaves "1234", giving
    // 1263616 bytes; a missing line gives 0.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return 0;
}

} // namespace

BenchServer::BenchServer(int scale) {
    const QByteArray suffix = scale == kBenchScale ? QByteArray() : "_SCALE" + QByteArray::number(scale);
    address_ = qEnvironmentVariable("VELMOR_SERVER" + suffix);
    dbPath_ = qEnvironmentVariable("VELMOR_BENCH_DB" + suffix);
    if (started())
        return;
    dbPath_ = dir_.filePath(QStringLiteral("bench.db"));
    startOwn(scale);
    // Exported so that a later default-scale BenchServer in this process takes this server instead
    // of seeding another.
    if (started() && scale == kBenchScale)
        qputenv("VELMOR_SERVER", address_.toLatin1());
}

BenchServer::BenchServer(int scale, const QString& dbFile) : dbPath_(dbFile) { startOwn(scale); }

double BenchServer::cpuSeconds() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(server_.processId()));
    if (!ownServer() || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    // The last parenthesis is sought because the command name may itself hold spaces or
    // parentheses. With 100 ticks a second, 150 user and 50 system ticks give 2.0 seconds.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (f.value(11).toDouble() + f.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void BenchServer::startOwn(int scale) {
    server_.setProgram(serverProgram());
    server_.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath_,
                          QStringLiteral("--scale"),
                          QString::number(scale)});
    server_.start();
    QByteArray out;
    // The limit is five minutes for each wait, not for the whole start. If the server exits or
    // stays silent, address_ stays empty.
    while (server_.waitForReadyRead(300000)) {
        out += server_.readAllStandardOutput();
        const qsizetype at = out.indexOf("LISTENING ");
        // Output can arrive in pieces, so the port is cut out only once its line has ended.
        if (at >= 0 && out.indexOf('\n', at) > at) {
            const QByteArray port = out.mid(at + 10, out.indexOf('\n', at) - at - 10).trimmed();
            address_ = QStringLiteral("127.0.0.1:") + QString::fromLatin1(port);
            break;
        }
    }
}

BenchServer::~BenchServer() {
    // Holds only for a server started here. Waiting for its end lets dir_ remove the database
    // folder after the process is gone.
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished();
    }
}

QString BenchServer::host() const { return address_.section(QLatin1Char(':'), 0, 0); }

quint16 BenchServer::port() const {
    return quint16(address_.section(QLatin1Char(':'), 1, 1).toUInt());
}

double residentBytes() { return statusBytes("VmRSS:"); }
double peakResidentBytes() { return statusBytes("VmHWM:"); }

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

BenchCounsellor::BenchCounsellor() {
    setPathGlobals(server.dir().path());
    g_MessageEnabled = true;
    dm = new Tdm();
    setRequestSender(dm);
    installSocketLogin();
    g_UserInfo.UserId = QStringLiteral("counsel10");
    g_UserInfo.Password = QStringLiteral("demo1234");
    g_UserInfo.LoginState = QStringLiteral("0");
    // A connection alone is not enough: LoginState, set to "0" above, must have become "1".
    loggedIn = dm->ConnectServer(0, 5000) && g_UserInfo.LoginState == QLatin1String("1");
}

BenchCounsellor::~BenchCounsellor() {
    // Runs before the server member is destroyed, so a server started here outlives the link.
    delete dm;
    dm = nullptr;
}
