/*
 * Asks the server for its time and reports the logout, both as the current user. Each request
 * fetches raw pages first and then parses the first one with a second, quiet call, so a malformed
 * page can be told from a refusal. ApplyServerTime takes the digits func_sysdate returns, but
 * throws on its empty failure result, so callers must test for that first.
 */
#include "core/session/server_session.h"

#include "core/session/clock.h"
#include "core/text/codepage.h"
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/session/user_info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kLoggedOffsetMs = 60 * 1000;
constexpr int kKoreaOffsetSecs = 9 * 3600;

ProcCall userCall(const QString& proc, const QString& dumpName) {
    ProcCall call(proc);
    call.set(u"userId", g_UserInfo.UserId).dump(dumpName);
    return call;
}

// The clock's move is kept whether or not the debug folder exists: it dates everything after it.
void recordClockMove(const QString& line) {
    // The folder is created on demand; if the file still cannot be opened, the line is dropped
    // silently.
    QDir().mkpath(QFileInfo(g_DailyLogPath).path());
    QFile file(g_DailyLogPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(cp949::encode(QLatin1Char('(') + NowText(QStringLiteral("yyyy-mm-dd hh:mm:ss")) +
                             QStringLiteral(") ") + line + QStringLiteral("\r\n")));
}

} // namespace

QString func_sysdate() {
    ProcCall call = userCall(QStringLiteral("SP_SYS_0203_GET_SYSTEM_TIME"), QStringLiteral("get_syadate"));
    call.rawPages();
    const ProcResult raw = RunProc(call);
    if (!raw.sent || raw.pageTexts.isEmpty() || raw.pageTexts.first().trimmed().isEmpty())
        return QString();
    // Only the first page counts; a malformed one leaves the result empty without a box.
    ProcCall reader = userCall(call.proc(), QString());
    reader.quiet().stopAtBadPage();
    const ProcResult first = ReadPages({raw.pageTexts.first()}, reader);
    if (first.malformed)
        return QString();
    if (!first.failure.isEmpty()) {
        ShowMessageBox(first.failure, kBoxError);
        return QString();
    }
    if (first.rows.isEmpty())
        return QString();
    // Removing the separators turns "2024-05-01 09:30:00" into "20240501093000", the form
    // ApplyServerTime expects.
    QString stamp = first.named().first()[u"serverTime"];
    stamp.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    return stamp;
}

void ApplyServerTime(const QString& serverTime) {
    const QDateTime server = QDateTime::fromString(serverTime.left(14), QStringLiteral("yyyyMMddHHmmss"));
    if (serverTime.size() < 14 || !server.isValid())
        throw ServerTimeError(serverTime);
    // Twelve digits reach to the minute, so a difference in seconds within the same minute leaves
    // the offset alone.
    if (Clock::now().toString(QStringLiteral("yyyyMMddHHmm")) == serverTime.left(12))
        return;
    // The server's Korea time as an instant, against this machine's instant.
    const QDateTime serverUtc = QDateTime(server.date(), server.time(), Qt::UTC).addSecs(-kKoreaOffsetSecs);
    // Measured from the machine's own clock, not the adjusted one, so repeated calls replace the
    // offset instead of adding to it. Server time 09:30:00 is 00:30:00 UTC; a machine at 00:28:00
    // UTC gets +120000 ms, which is also logged. A machine running ahead gets a negative offset.
    const qint64 offsetMs = QDateTime::currentDateTimeUtc().msecsTo(serverUtc);
    Clock::setServerOffsetMs(offsetMs);
    if (qAbs(offsetMs) > kLoggedOffsetMs)
        recordClockMove(
            QStringLiteral("server clock offset %1 ms (server time %2)").arg(offsetMs).arg(serverTime));
}

// Failures are reported by the result alone; unlike func_sysdate, a refusal shows no box.
bool proc_Logout() {
    ProcCall call = userCall(QStringLiteral("SP_CSC_0107_PUT_LOGOUT_INFO"), QStringLiteral("log_out"));
    call.rawPages();
    const ProcResult raw = RunProc(call);
    if (!raw.sent || raw.pageTexts.isEmpty() || raw.pageTexts.first().trimmed().isEmpty())
        return false;
    ProcCall reader = userCall(call.proc(), QString());
    reader.quiet().stopAtBadPage();
    const ProcResult first = ReadPages({raw.pageTexts.first()}, reader);
    if (first.malformed)
        return false;
    // "0001" is the server's own word for a logout it had already recorded.
    return first.failure.isEmpty() || first.failure.startsWith(QLatin1String("0001 "));
}
