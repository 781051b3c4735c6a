#include "core/text/date_text.h"

#include "core/session/clock.h"

#include <QDate>
#include <QTime>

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

namespace {

// The day a wall-clock time belongs to when the day starts at 09:00.
QDate businessDayOf(const QDate& date, const QTime& time) { return time.hour() < 9 ? date.addDays(-1) : date; }

} // namespace

bool func_IsBusinessToday(const QString& dateTimeText) { return IsBusinessDayOf(dateTimeText, CurrentBusinessDay()); }

QDate CurrentBusinessDay() {
    const QDateTime now = Clock::now();
    return businessDayOf(now.date(), now.time());
}

// Read without a pattern or a time zone: the board asks this of every order it fills, and
// Korea keeps no summer time, so the wall-clock day is the business day.
bool IsBusinessDayOf(const QString& dateTimeText, const QDate& businessDay) {
    int digits[14];
    int count = 0;
    for (const QChar c : dateTimeText.trimmed()) {
        if (count == 14)
            break;
        if (c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digits[count++] = c.unicode() - '0';
    }
    if (count != 14)
        return false;
    const auto number = [&digits](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i)
            n = n * 10 + digits[i];
        return n;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    if (!date.isValid() || !time.isValid())
        return false;
    return businessDayOf(date, time) == businessDay;
}
