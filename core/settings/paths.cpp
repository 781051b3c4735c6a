/*
 * Keeps the program's paths and server settings in global strings. setPathGlobals derives the
 * folders and files from one program folder and takes the date once, so the log names stay on that
 * day until it is called again. The path globals are empty before that call, and g_ServerHost
 * keeps the host found then, while the functions that consult the environment do so anew on each
 * call.
 */
#include "core/settings/paths.h"

#include "core/session/clock.h"

#include <QCoreApplication>
#include <QDir>

int g_FirstInstance = 1;
QString g_ProgramPath;
QString g_ImagePath;
QString g_HelpPath;
QString g_LogFolder;
QString g_DailyLogPath;
QString g_UtilLibPath;
QString g_EditionCode = QStringLiteral("ZOD");
QString g_IniPath;
QString g_CidMonthLogPath;
QString g_CidDayLogPath;
QString g_CidOldLogName;
QString g_DatabasePath;
QString g_ServerHost;
QString g_ServerMode;
const QString g_ServerPort = QStringLiteral("9992");

namespace {
// An empty string would become "/", the root, so programFolder and DebugDir test for empty first.
QString withSlash(QString p) {
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString programFolder() {
    const QString home = qEnvironmentVariable("VELMOR_HOME");
    if (!home.isEmpty())
        return withSlash(QDir(home).absolutePath());
    return withSlash(QCoreApplication::applicationDirPath());
}

void setPathGlobals(const QString& programPath) {
    const QDate today = Clock::now().date();
    // Must come first, as the folders below are built on it, and the log files in turn on
    // g_LogFolder.
    g_ProgramPath = withSlash(programPath);
    g_ImagePath = g_ProgramPath + QStringLiteral("img/");
    g_HelpPath = g_ProgramPath + QStringLiteral("HELP/");
    g_LogFolder = g_ProgramPath + QStringLiteral("LOG/");
    g_DailyLogPath = g_LogFolder + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
    g_UtilLibPath = g_ProgramPath + QStringLiteral("libutilbox.so");
    g_EditionCode = QStringLiteral("ZOD");
    g_IniPath = g_ProgramPath + QStringLiteral("Velmor_env_Store.ini");
    g_CidMonthLogPath =
        g_LogFolder + QStringLiteral("CIDLOG_Store") + today.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".log");
    g_CidDayLogPath = g_LogFolder + QStringLiteral("CID_") + today.toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".log");
    // A bare file name without the folder, unlike its neighbours: on the 10th it names the log of
    // the 4th.
    g_CidOldLogName = QStringLiteral("CID_") + today.addDays(-6).toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".log");
    g_DatabasePath = g_ProgramPath + QStringLiteral("DATABASE/");
    g_ServerHost = serverHostSetting();
    g_ServerMode = QStringLiteral("REAL_SERVER");
}

QString DebugDir() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:/1/");
#else
    const QString env = qEnvironmentVariable("VELMOR_DEBUG_DIR");
    return withSlash(env.isEmpty() ? QStringLiteral("/1") : env);
#endif
}

QString debugDumpPath(const QString& name) { return DebugDir() + name + QStringLiteral(".txt"); }

QString requestTracePath() { return g_DailyLogPath; }

QString serverHostSetting() {
    const QString env = qEnvironmentVariable("VELMOR_SERVER");
    if (!env.isEmpty()) {
        // "host:8080" gives "host"; without a colon the whole text is the host.
        const qsizetype colon = env.lastIndexOf(QLatin1Char(':'));
        return colon < 0 ? env : env.left(colon);
    }
    return QStringLiteral(VELMOR_SERVER_HOST);
}

quint16 serverPortSetting() {
    const QString env = qEnvironmentVariable("VELMOR_SERVER");
    const qsizetype colon = env.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const uint port = env.mid(colon + 1).toUInt(&ok);
        // "host:0", "host:70000" and "host:abc" all fail here and fall back to g_ServerPort, 9992.
        if (ok && port > 0 && port < 65536)
            return quint16(port);
    }
    return quint16(g_ServerPort.toUInt());
}
