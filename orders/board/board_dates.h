#pragma once
// The board's date range rules without the window: the presets of the two date popups and
// the end date that follows a changed start date.
#include <QDate>
#include <QDateTime>

struct BoardDateRange {
    QDate start, end;
    bool manualRefresh = false;   // the refresh choice becomes 수동
};

// Entries of pop_date by Tag: 0 오늘, 1 어제, 2 to 7 days back, then the hidden 8 최근일주일,
// 9 최근한달 and 10 1일~말일 (the month of today). Invalid dates for any other tag.
BoardDateRange popDateRange(int tag, const QDate& businessDate, const QDate& today);
// Entries of pop_date2 (Tags 1 to 6): from that many days back up to the business date.
BoardDateRange popDate2Range(int tag, const QDate& businessDate);
// The end date after the start date changed: store users see one day; the others up to the
// business date once the start day's business day (from 09:00) lies a whole day back.
QDate endDateForStart(const QDate& start, bool storeUser, const QDateTime& now, const QDate& businessDate);
