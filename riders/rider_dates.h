#pragma once
// Dates of the rider window's cash and profit pages: the presets of their date menu and
// the business-day bound a search sends.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The items of the presets menu, in its order.
enum class RiderDatePreset { Today, Yesterday, LastWeek, LastMonth, ThisMonth };

struct RiderDateRange {
    QDate from;
    QDate to;
};

// The working day of a moment: it turns at 09:00.
QDate riderBusinessDay(const QDateTime& now);

// D is the business day of now (before 09:00 the day before). Unlike the lists' shared
// presets, "최근한달" counts one calendar month back from now itself, and "1일~말일" is the
// calendar month of now.
RiderDateRange riderDateRange(RiderDatePreset preset, const QDateTime& now);

// "yyyymmdd090000" from the first ten characters of a date text, every "-" removed;
// nothing when that is not a real date.
std::optional<QString> riderDayBound(const QString& dateText);
// The same, telling the user "조회일이 잘못되었습니다." when the date is refused.
std::optional<QString> riderDayBoundOrTell(const QString& dateText);

// One-decimal values (rider statistics, rating averages): x / 0.1 rounded to the nearest
// whole number, halves to the even one, times 0.1.
double roundOneDecimal(double x);
