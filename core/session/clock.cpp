/*
 * Derives Korea time from the machine's UTC time plus the stored server offset, unless a valid
 * fixed time overrides both. NowText formats that time after qtDateFormat has translated the
 * pattern.
 */
#include "core/session/clock.h"

#include <QTimeZone>

namespace {
qint64 g_offsetMs = 0;
QDateTime g_fixed;
constexpr int kKoreaOffsetSecs = 9 * 3600;
} // namespace

QDateTime Clock::now() {
    if (g_fixed.isValid())
        return g_fixed;
    const QDateTime utc = QDateTime::currentDateTimeUtc().addMSecs(g_offsetMs);
    const QDateTime korea = utc.addSecs(kKoreaOffsetSecs);
    // Rebuilding from date and time drops the UTC mark, so later code sees plain Korea clock
    // values.
    return QDateTime(korea.date(), korea.time());
}

void Clock::setServerOffsetMs(qint64 offsetMs) { g_offsetMs = offsetMs; }
qint64 Clock::serverOffsetMs() { return g_offsetMs; }
void Clock::setFixed(const QDateTime& koreaTime) { g_fixed = koreaTime; }

QString qtDateFormat(const QString& format) {
    // Minutes are "mm" after an hour field; elsewhere "mm" is the month.
    QString out;
    // Set by the first hour field and never reset: "yyyymmddhhmmss" becomes "yyyyMMddHHmmss", the
    // first "mm" turning into the month and the second staying minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const QString token = format.mid(i, run);
        if (c == QLatin1Char('h')) {
            afterHour = true;
            out += QString(run, QLatin1Char('H'));
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? token : QString(run, QLatin1Char('M'));
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else {
            out += token;
        }
        i += run;
    }
    return out;
}

QString NowText(const QString& format) { return Clock::now().toString(qtDateFormat(format)); }
