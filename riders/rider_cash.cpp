/*
 * Holds the amount, period and row rules of rider cash as functions without state. A menu preset
 * goes through cashPeriodOf to cashPeriodRange, which counts from the business day, while reply
 * rows become lists of strings in grid column order.
 */
#include "riders/rider_cash.h"

// 999 becomes 999000 and 1000 stays. A positive amount is at least 1000 afterwards, so a second
// Enter leaves it alone.
qint64 chargeAmountOnEnter(qint64 value) { return value < 1000 ? value * 1000 : value; }

RiderDateRange cashPeriodRange(CashPeriod preset, const QDateTime& now) {
    const QDate d = riderBusinessDay(now);
    const auto span = [](const QDate& start, int days) { return RiderDateRange{start, start.addDays(days)}; };
    switch (preset) {
    case CashPeriod::OnShow:
        // With D on the 10th this runs from the 8th to the 11th.
        return span(d.addDays(-2), 3);
    case CashPeriod::Today:
        return span(d, 1);
    case CashPeriod::Yesterday:
        return span(d.addDays(-1), 1);
    case CashPeriod::LastWeek:
        return span(d.addDays(-7), 7);
    case CashPeriod::LastMonth:
        // A fixed 31 days, unlike riderDateRange, which steps back one calendar month.
        return span(d.addDays(-31), 31);
    case CashPeriod::ThisMonth: {
        // Taken from the calendar date: at 08:00 on June 1 the business day is May 31, but the
        // range is June.
        const QDate first(now.date().year(), now.date().month(), 1);
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    }
    return {d, d};
}

// OnShow has no menu entry, so it is not among the results.
CashPeriod cashPeriodOf(RiderDatePreset preset) {
    switch (preset) {
    case RiderDatePreset::Today:
        return CashPeriod::Today;
    case RiderDatePreset::Yesterday:
        return CashPeriod::Yesterday;
    case RiderDatePreset::LastWeek:
        return CashPeriod::LastWeek;
    case RiderDatePreset::LastMonth:
        return CashPeriod::LastMonth;
    case RiderDatePreset::ThisMonth:
        return CashPeriod::ThisMonth;
    }
    return CashPeriod::Today;
}

QString numberOrZero(const QString& text) {
    bool ok = false;
    // Tried before double so that large whole numbers keep every digit.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return QString::number(n);
    // Amounts may come with decimals ("12000.00"): the whole part counts.
    const double d = text.trimmed().toDouble(&ok);
    // The cast cuts toward zero: "12000.99" gives "12000".
    return ok ? QString::number(qlonglong(d)) : QStringLiteral("0");
}

QStringList cashHistoryValues(const WireRow& row, int number) {
    return {QString::number(number), row["date"],        row["item"],    numberOrZero(row["amount"]),
            numberOrZero(row["balance"]), row["handlerName"], row["orderNo"], row["memo"]};
}

// The amount passes through as the reply's text, unlike balance and order number. The three empty
// values fill the row up to kCashLedgerColumns.
QStringList cashLedgerValues(const WireRow& row, int number) {
    return {QString::number(number),      row["movedAt"],
            row["brName"],                row["staffNo"],
            row["riderCode"],             row["riderName"],
            row["item"],                  row["amount"],
            numberOrZero(row["balance"]), numberOrZero(row["orderNo"]),
            row["handlerName"],           row["memo"],
            row["brCode"],                QString(),
            QString(),                    QString()};
}

QStringList cashLedgerKindItems() {
    return {QStringLiteral("기사캐쉬자동차감"), QStringLiteral("배달대행"), QStringLiteral("봉사료"),
            QStringLiteral("퀵대행"), QStringLiteral("입출금")};
}

// The code is the position plus one, so reordering cashLedgerKindItems changes which kind is
// requested.
QString cashLedgerKind(int itemIndex) { return QString::number(itemIndex + 1); }
