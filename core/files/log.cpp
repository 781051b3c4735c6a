/*
 * Appends stamped lines to log files in CP949 and keeps recent standing events in memory. WriteLog
 * picks the writer by mode; both go through appendLine, which throws on failure. Only standing
 * messages reach g_RecentLog.
 */
#include "core/files/log.h"

#include "core/session/clock.h"
#include "core/text/codepage.h"
#include "core/link/envelope.h"
#include "core/settings/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::array<TRecentEvent, kRecentLogSize> g_RecentLog;

namespace {

void appendLine(const QString& path, const QString& line) {
    QFile f(path);
    // Size is checked before the append, so a file can pass the limit by one line before it is
    // restarted.
    if (f.exists() && f.size() > kLogRestartBytes)
        f.remove();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw LogWriteError(path);
    const QByteArray bytes = cp949::encode(line + QStringLiteral("\r\n"));
    if (f.write(bytes) != bytes.size())
        throw LogWriteError(path);
}

void writeStanding(const QString& message, const QString& filePath) {
    const QString stamp = NowText(QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    // Written first: if this throws, no event is recorded.
    appendLine(filePath, stamp + QLatin1Char(' ') + message);
    const QStringList words = SplitText(QStringLiteral(" "), message);
    if (words.size() > 2)
        RecordRecentEvent(words.at(1), words.at(0), stamp, words.at(2));
}

void writeDebug(const QString& message, const QString& filePath) {
    const QString dir = DebugDir();
    if (!filePath.startsWith(dir) || !QFileInfo(dir).isDir())
        return;
    const QString stamp = NowText(QStringLiteral("yyyy-mm-dd hh:mm:ss:zzz"));
    QString name = filePath.mid(dir.size());
    // Drops a four-character ending: "daily.txt" is listed as "daily".
    name.chop(4);
    appendLine(dir + QStringLiteral("log_history.txt"), QLatin1Char('(') + stamp + QStringLiteral(") ") + name);
    appendLine(filePath, QLatin1Char('(') + stamp + QStringLiteral(") ") + message);
}

} // namespace

void WriteLog(const QString& message, const QString& filePath, int mode) {
    if (mode == 1)
        writeStanding(message, filePath);
    else
        writeDebug(message, filePath);
}

void RecordRecentEvent(const QString& word1, const QString& word0, const QString& timeText, const QString& word2) {
    int slot = -1;
    for (int i = 0; i < kRecentLogSize; ++i) {
        // A slot with either word empty counts as free, so an event stored with an empty word is
        // overwritten by a later one.
        if (g_RecentLog[i].word1.isEmpty() || g_RecentLog[i].word0.isEmpty()) {
            slot = i;
            break;
        }
    }
    // When full, the smallest time gives way. Stamps compare as text, which works for
    // writeStanding's since they run from year to second; on a tie the lowest slot goes.
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < kRecentLogSize; ++i)
            if (g_RecentLog[i].time < g_RecentLog[slot].time)
                slot = i;
    }
    g_RecentLog[slot] = TRecentEvent{word1, word0, timeText, word2};
}

void ClearRecentLog() { g_RecentLog.fill(TRecentEvent{}); }
