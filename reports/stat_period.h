#pragma once
// The periods of the statistics pages: the defaults from the business date, the date
// presets, the rule that a typed date lies before today, and the checks of the search.
// Every date comes from the program's one clock.
#include <QDate>
#include <QString>

namespace statperiod {

struct Dates {
    QDate from;
    QDate to;
};

// Day, hour and weekday pages: the first of the business date's month to the day before it.
// On the first of a month from lies after to, and stays so.
Dates defaultDates();
// Month pages: the business date's year ("yyyy") and month ("mm") for both ends.
QString defaultYear();
QString defaultMonth();

enum Preset { Today = 0, Yesterday = 1, LastWeek = 2, LastMonth = 3, MonthToDate = 4 };
// The preset's from and to around the business date T ("1일~말일" starts at the first of the
// clock's own month).
Dates presetDates(int tag);
QString presetCaption(int tag);
// "오늘" has no meaning on the hour pages.
bool presetOffered(int tag, bool hourPage);

// A date typed into a date edit is kept when it is earlier than the present moment less one day.
bool acceptsTypedDate(const QDate& date);

// The search's period checks: "yyyy-mm-dd" whose year, month and day make a date; a month
// value of exactly seven characters.
bool isValidDateValue(const QString& text);
bool isValidMonthValue(const QString& text);

} // namespace statperiod
