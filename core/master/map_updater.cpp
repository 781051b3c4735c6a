#include "core/master/map_updater.h"

#include "core/files/daily_log.h"
#include "core/settings/paths.h"
#include "platform/process_list.h"
#include "platform/program_launcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

std::array<QString, kMapAreaCount> g_MapAreaUse = [] {
    std::array<QString, kMapAreaCount> flags;
    flags.fill(QStringLiteral("N"));
    return flags;
}();

namespace {

int g_pollMs = 500;

} // namespace

void setUpdaterPollInterval(int ms) { g_pollMs = qMax(1, ms); }

QString mapUpdaterFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Updater_map.exe");
#else
    return QStringLiteral("Updater_map");
#endif
}

QString mapAreaMarkerName(int area) {
    return QStringLiteral("%1_map").arg(area, 2, 10, QLatin1Char('0'));
}

bool IsProcessRunning(const QString& upperName) {
    for (const QString& name : runningProcessNames())
        if (name.toUpper() == upperName)
            return true;
    return false;
}

void RunMapUpdater(const QString& areaText, const QString& expectedFlag) {
    bool ok = false;
    int area = areaText.toInt(&ok);
    if (!ok)
        area = -1;
    if (area < 1 || area > kMapAreaCount)
        return;
    if (g_MapAreaUse[size_t(area - 1)] != expectedFlag)
        return;

    QFile marker(g_ProgramPath + mapAreaMarkerName(area));
    if (!marker.exists() && marker.open(QIODevice::WriteOnly))
        marker.close();

    // Started on its own, as the shell would, so that it outlives nothing of ours; the wait
    // follows its end itself.
    const QString program = g_ProgramPath + mapUpdaterFileName();
    qint64 pid = 0;
    if (StartDetached(program, {}, g_ProgramPath, &pid))
        WaitForProcessEnd(pid);
    else
        WriteDailyLog(QStringLiteral("RunMapUpdater: cannot start ") + program);

    // Others of its name may still be at work on the files (one it started, or one that ran
    // before ours): the area is ready once none runs.
    const QString upperName = mapUpdaterFileName().toUpper();
    while (IsProcessRunning(upperName)) {
        QThread::msleep(ulong(g_pollMs));
        QCoreApplication::processEvents();
    }
    g_MapAreaUse[size_t(area - 1)] = QStringLiteral("Y");
}
