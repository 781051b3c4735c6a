#pragma once
// The program's one clock: this machine's time moved by the offset to the
// server's Korea time. The machine's own clock is never changed; tests fix the time.
#include <QDateTime>
#include <QString>

class Clock {
public:
    // Korea time (UTC+9) as a local date-time without zone, as the server reports it.
    static QDateTime now();
    static void setServerOffsetMs(qint64 offsetMs);
    static qint64 serverOffsetMs();
    // Tests: freeze the clock at a Korea time; an invalid value thaws it.
    static void setFixed(const QDateTime& koreaTime);
};

// The current time in one of the formats callers use ("yyyy-mm-dd hh:mm:ss",
// "yyyymmddhhmmss", "yyyymmdd", "yyyy-mm-dd", "hhmmss", "yyyy-mm-dd hh:mm:ss:zzz").
QString NowText(const QString& format);
// Converts one of those formats (minutes written "mm" after the hour) to Qt's form.
QString qtDateFormat(const QString& format);
