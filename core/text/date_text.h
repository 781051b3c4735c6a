#pragma once
// Business-day dates and stored date texts. The working day runs from 09:00 to 09:00.
#include <QDate>
#include <QString>

// The clock's time in one of NowText's formats, one day earlier before 09:00 (the time of
// day is kept: "yyyymmddhhmmss" at 03:15 gives yesterday's date and 03:15).
QString BusinessDate(const QString& format);
// 8 digits -> "yyyy-mm-dd", 14 digits -> "yyyy-mm-dd hh:nn:ss"; any other text comes back unchanged.
QString FormatDateText(const QString& text);
// True when a date-time text ("yyyy-mm-dd hh:nn:ss", or its 14 digits) and the clock's
// present moment fall in the same business day: both moved back 9 hours give one date.
// A text that is no date-time is not today.
bool func_IsBusinessToday(const QString& dateTimeText);
// The same against a business day already known: a list asking for thousands of rows reads
// the clock once (reading it converts to local time, a look at the system's zone each time).
bool IsBusinessDayOf(const QString& dateTimeText, const QDate& businessDay);
// The clock's business day.
QDate CurrentBusinessDay();
