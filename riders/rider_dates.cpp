/*
 * Defines the rider pages' business day, which starts at 09:00, and the date ranges and search
 * bounds built on it. Presets become ranges, date texts become 14-digit bounds, and
 * roundOneDecimal serves the statistics.
 */
#include "riders/rider_dates.h"

#include "core/session/message_box.h"

#include <cfenv>
#include <cmath>

// At 08:59 on May 1 this is still April 30; at 09:00 it is May 1.
QDate riderBusinessDay(const QDateTime& now) { return now.time().hour() < 9 ? now.date().addDays(-1) : now.date(); }

RiderDateRange riderDateRange(RiderDatePreset preset, const QDateTime& now) {
    const QDate d = riderBusinessDay(now);
    switch (preset) {
    case RiderDatePreset::Today:
        return {d, d.addDays(1)};
    case RiderDatePreset::Yesterday:
        return {d.addDays(-1), d};
    case RiderDatePreset::LastWeek:
        return {d.addDays(-7), d};
    case RiderDatePreset::LastMonth:
        // Steps back from the calendar date, not D: at 08:00 on May 10 it starts April 10 and ends
        // May 9.
        return {now.addMonths(-1).date(), d};
    case RiderDatePreset::ThisMonth: {
        const QDate first(now.date().year(), now.date().month(), 1);
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    }
    return {d, d};
}

std::optional<QString> riderDayBound(const QString& dateText) {
    QString digits = dateText.left(10);
    digits.remove(QLatin1Char('-'));
    const QString bound = digits + QStringLiteral("090000");
    // Requires eight characters of date: "2024-05-01" gives "20240501090000", while "2024-5-1"
    // leaves only twelve in all and is refused.
    if (bound.size() != 14)
        return std::nullopt;
    bool ok[6] = {};
    const int y = bound.mid(0, 4).toInt(&ok[0]);
    const int mo = bound.mid(4, 2).toInt(&ok[1]);
    const int da = bound.mid(6, 2).toInt(&ok[2]);
    const int h = bound.mid(8, 2).toInt(&ok[3]);
    const int mi = bound.mid(10, 2).toInt(&ok[4]);
    const int s = bound.mid(12, 2).toInt(&ok[5]);
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    // Refuses eight digits that form no date, such as February 30.
    if (!QDate::isValid(y, mo, da) || !QTime::isValid(h, mi, s))
        return std::nullopt;
    return bound;
}

std::optional<QString> riderDayBoundOrTell(const QString& dateText) {
    std::optional<QString> bound = riderDayBound(dateText);
    if (!bound)
        ShowMessageBox(QStringLiteral("조회일이 잘못되었습니다."), kBoxInfo);
    return bound;
}

double roundOneDecimal(double x) {
    // nearbyint follows the rounding mode, which must be to-nearest for halves to go even.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Halves go to the even tenth: 0.25 becomes 2.5 tenths, then 2, and returns 0.2.
    const double tenths = std::nearbyint(x / 0.1);
    // Puts the caller's rounding mode back, which would otherwise stay changed for its later
    // arithmetic.
    std::fesetround(mode);
    return tenths * 0.1;
}
