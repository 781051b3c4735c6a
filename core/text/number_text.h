#pragma once
// Numbers as the grids and cells show them: thousands grouped with ",", "-" before a
// negative number, whatever the machine's locale.
#include <QString>
#include <optional>

QString groupedNumber(qint64 value);
QString groupedNumber(double value, int decimals);

// The amount a grouped text stands for ("12,500" is 12500); 0 when it is not a number.
double groupedAmountOrZero(QString text);

// Money and counts as replies carry them, read once where the reply is read. A value past
// these bounds is no amount a delivery order has; it reads as a non-number would, so products
// and sums of them stay far inside 64 bits.
inline constexpr qint64 kMaxReplyAmount = 9'999'999'999;
inline constexpr qint64 kMaxReplyQuantity = 99'999;
// Digits with an optional sign, thousands "," allowed, within +-bound.
std::optional<qint64> boundedWhole(QString text, qint64 bound = kMaxReplyAmount);
// A decimal text (no thousands ",") within +-bound, its fraction cut off ("12.9" is 12).
std::optional<qint64> boundedAmount(const QString& text, qint64 bound = kMaxReplyAmount);
