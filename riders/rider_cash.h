#pragma once
// Rider cash without windows: the deposit dialog's amount and period rules, and the rows its
// history and the rider window's cash ledger show.
#include "core/wire/wire_row.h"
#include "riders/rider_dates.h"

#include <QDateTime>
#include <QStringList>

// Enter in the amount: a value below 1000 is taken as thousands (50 and Enter is 50,000).
qint64 chargeAmountOnEnter(qint64 value);

// The history's period presets; D is the business day of now.
enum class CashPeriod { OnShow, Today, Yesterday, LastWeek, LastMonth, ThisMonth };
// The start from D, the end from the start: on showing D - 2 to start + 3, 오늘 D to start + 1,
// 어제 D - 1 to start + 1, 최근일주일 D - 7 to start + 7, 최근한달 D - 31 to start + 31; "1일~말일"
// the calendar month of now.
RiderDateRange cashPeriodRange(CashPeriod preset, const QDateTime& now);
// The history's preset behind an entry of the period menu.
CashPeriod cashPeriodOf(RiderDatePreset preset);

// A text as a whole number, 0 when it is not one.
QString numberOrZero(const QString& text);

// The deposit dialog's history row from a reply row: 순번, 날짜, 항목, 충전금액, 잔액, 처리자,
// 접수번호, 메모.
QStringList cashHistoryValues(const WireRow& row, int number);
// The cash ledger page's row: No, then the reply's columns as the page's sixteen columns hold
// them (balance and number as whole numbers, 0 for text that is not one).
QStringList cashLedgerValues(const WireRow& row, int number);
// Of those, the ones shown; the rest are hidden.
constexpr int kCashLedgerColumns = 16;
constexpr int kCashLedgerShown = 11;

// The ledger kind of the page's item list position: "1" 기사캐쉬자동차감 to "5" 입출금.
QStringList cashLedgerKindItems();
QString cashLedgerKind(int itemIndex);
