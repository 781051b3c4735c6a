/*
 * Turns daily attendance replies into one grid row per rider with monthly statistics.
 * attendMonthRange and attendWindowText prepare a search; AttendSheet::merge collects the reply
 * rows, computeTotals runs once they are all in, and attendGridValues flattens a line into
 * strings. The sheet keeps lines in arrival order and finds a rider's line through a hash of
 * indexes, so lines_ and lineOfRider_ must change together.
 */
#include "riders/rider_attendance.h"

#include "riders/rider_dates.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

// Position 14 is "23", position 15 wraps to "00" and position 23 is (9 + 23) % 24, "08".
QStringList attendHourItems() {
    QStringList items;
    for (int i = 0; i < 24; ++i)
        items.append(QStringLiteral("%1").arg((9 + i) % 24, 2, 10, QLatin1Char('0')));
    return items;
}

// The numbers are positions in attendHourItems, not clock hours: 09 to 08 gives "00,23,".
QString attendWindowText(int fromPosition, int toPosition) {
    return QStringLiteral("%1,%2,").arg(fromPosition, 2, 10, QLatin1Char('0')).arg(toPosition, 2, 10, QLatin1Char('0'));
}

namespace {
int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : fallback;
}

int monthLength(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    // A month outside 1 to 12 must not index the table; it gets 31 days and attendMonthRange's
    // date check refuses it.
    return month >= 1 && month <= 12 ? lengths[month - 1] : 31;
}

bool isDateText(const QString& text) {
    bool ok[3] = {};
    const int y = text.mid(0, 4).toInt(&ok[0]);
    const int m = text.mid(4, 2).toInt(&ok[1]);
    const int d = text.mid(6, 2).toInt(&ok[2]);
    return ok[0] && ok[1] && ok[2] && QDate::isValid(y, m, d);
}

double decimalOrZero(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

int integerOrZero(const QString& text) { return numberOr(text.trimmed(), 0); }

// Safe divisions of the statistics: 0 where the divisor is not above 0.
double ratio(double x, double divisor) { return divisor > 0 ? roundOneDecimal(x / divisor) : 0.0; }
} // namespace

AttendMonthRange attendMonthRange(const QString& yearText, const QString& monthText) {
    const QString y = yearText.left(4);
    const QString m = monthText.left(2);
    const int days = monthLength(numberOr(y, 1), numberOr(m, 1));
    AttendMonthRange range;
    range.from = y + m + QStringLiteral("01");
    range.to = y + m + QStringLiteral("%1").arg(days, 2, 10, QLatin1Char('0'));
    range.days = days;
    // Both ends are needed to catch a one-digit month: "2024" and "1" give "2024101", which reads
    // as October 1, but the end "2024131" reads as month 13 and is refused.
    if (!isDateText(range.from) || !isDateText(range.to))
        range.refusal = QStringLiteral("조회일이 잘못되었습니다.");
    else if (range.from.size() != 8 || range.to.size() != 8)
        range.refusal = QStringLiteral("조회월이 잘못되었습니다.");
    return range;
}

// Fractions are cut, not rounded: 125.7 gives "02:05". Hours do not wrap at a day, so 6000 gives
// "100:00".
QString attendClockText(double minutes) {
    const qint64 whole = qint64(std::trunc(minutes));
    const qint64 hours = qint64(std::trunc(minutes / 60));
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// "2024-05-01 09:30:15" has 19 characters, so the cut starts at 11 and gives "09:30"; a text under
// 8 characters is read from its start.
QString attendTimeOfDay(const QString& timeText) { return timeText.mid(qMax(0, int(timeText.size()) - 8), 5); }

void AttendSheet::clear() {
    lines_.clear();
    lineOfRider_.clear();
}

void AttendSheet::merge(const WireRow& row) {
    if (row.size() <= 1)
        return;
    // Checked before the sheet is touched, so a short row leaves no half-filled line behind.
    if (row.size() < row.schema().columns.size())
        throw std::out_of_range("attendance reply row of " + std::to_string(row.size()) + " fields");
    const QString riderCode = row["riderCode"];
    auto found = lineOfRider_.constFind(riderCode);
    if (found == lineOfRider_.constEnd()) {
        AttendLine line;
        line.branchName = row["brName"];
        line.staffNo = row["staffNo"];
        line.riderName = row["riderName"];
        line.riderCode = riderCode;
        lines_.append(line);
        // An index stays valid when lines_ grows and moves its elements; a pointer to the line
        // would not.
        found = lineOfRider_.insert(riderCode, int(lines_.size()) - 1);
    }
    // Days past the month's end have no cells: the row adds nothing, as one without a day.
    const int day = numberOr(row["day"].right(2), 0);
    // An unreadable day arrives here as 0. The rider's line already exists by now, so such a rider
    // still shows up in the grid.
    if (day < 1 || day > kAttendDays)
        return;
    AttendDay& d = lines_[*found].days[size_t(day - 1)];
    d.checkIn = attendTimeOfDay(row["checkIn"]);
    d.checkOut = attendTimeOfDay(row["checkOut"]);
    d.completions = integerOrZero(row["completedOrders"]);
    const double minutes = decimalOrZero(row["workedMinutes"]);
    // The text uses the unrounded minutes, so 59.96 shows as "00:59" beside 60 in the minutes
    // column.
    d.workText = attendClockText(minutes);
    d.workMinutes = roundOneDecimal(minutes);
    d.windowCompletions = integerOrZero(row["windowCompletedOrders"]);
    const double windowMinutes = decimalOrZero(row["windowWorkedMinutes"]);
    d.windowText = attendClockText(windowMinutes);
    d.windowMinutes = roundOneDecimal(windowMinutes);
}

// Sums the minutes already rounded per day. Days of 600 and 480 minutes with 45 completions give
// 18 hours, 9 per day, 22.5 completions per day and 2.5 per hour. The window averages divide by
// the same day count, including days without window minutes.
AttendTotals attendTotals(const AttendLine& line) {
    int wd = 0;
    int c = 0;
    int cr = 0;
    double t = 0;
    double tr = 0;
    for (const AttendDay& d : line.days) {
        if (!d.worked())
            continue;
        ++wd;
        c += d.completions;
        t += d.workMinutes;
        cr += d.windowCompletions;
        tr += d.windowMinutes;
    }
    AttendTotals s;
    s.monthMinutes = t;
    s.workDays = wd;
    s.completions = c;
    s.hoursPerDay = ratio(t / 60, wd);
    s.completionsPerDay = ratio(c, wd);
    s.completionsPerHour = ratio(c, t / 60);
    s.monthHours = t > 0 ? roundOneDecimal(t / 60) : 0.0;
    s.windowMinutes = tr;
    s.windowCompletions = cr;
    s.windowHoursPerDay = ratio(tr / 60, wd);
    s.windowCompletionsPerDay = ratio(cr, wd);
    s.windowCompletionsPerHour = ratio(cr, tr / 60);
    return s;
}

void AttendSheet::computeTotals() {
    for (AttendLine& line : lines_)
        line.totals = attendTotals(line);
}

namespace {
// Fifteen digits hide the binary residue of roundOneDecimal: 3 * 0.1 prints as "0.3".
QString numberText(double v) { return QString::number(v, 'g', 15); }
} // namespace

// The order must match the column constants: 4 head, 31 * 8 day and 12 month values put the rider
// code at index 264. Empty month values keep it there before the statistics ran.
QStringList attendGridValues(const AttendLine& line, int number) {
    QStringList values;
    values.reserve(kAttendGridColumns);
    values << QString::number(number) << line.branchName << line.staffNo << line.riderName;
    for (const AttendDay& d : line.days)
        values << d.checkIn << d.checkOut << QString::number(d.completions) << d.workText << numberText(d.workMinutes)
               << QString::number(d.windowCompletions) << d.windowText << numberText(d.windowMinutes);
    if (line.totals) {
        const AttendTotals& s = *line.totals;
        values << numberText(s.monthMinutes) << numberText(s.monthHours) << QString::number(s.workDays)
               << QString::number(s.completions) << numberText(s.hoursPerDay) << numberText(s.completionsPerDay)
               << numberText(s.completionsPerHour) << numberText(s.windowMinutes)
               << QString::number(s.windowCompletions) << numberText(s.windowHoursPerDay)
               << numberText(s.windowCompletionsPerDay) << numberText(s.windowCompletionsPerHour);
    } else {
        for (int i = 0; i < kAttendTotalColumns; ++i)
            values << QString();
    }
    values << line.riderCode;
    return values;
}
