#include "core/text/date_text.h"

#include "core/session/clock.h"

QString BusinessDate(const QString& format) {
    QDateTime now = Clock::now();
    if (now.time().hour() < 9)
        now = now.addDays(-1);
    return now.toString(qtDateFormat(format));
}

QString FormatDateText(const QString& text) {
    const QString& t = text;
    const QString date = t.mid(0, 4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
    if (t.size() == 8)
        return date;
    if (t.size() == 14)
        return date + QLatin1Char(' ') + t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2) + QLatin1Char(':') +
               t.mid(12, 2);
    return text;
}
