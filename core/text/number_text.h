#pragma once
// Numbers as the grids and cells show them: thousands grouped with ",", "-" before a
// negative number, whatever the machine's locale.
#include <QString>
#include <optional>

QString groupedNumber(qint64 value);
QString groupedNumber(double value, int decimals);

// The amount a grouped text stands for ("12,500" is 12500); 0 when it is not a number.
double groupedAmountOrZero(QString text);

// Money held exactly: a decimal amount as a whole number of ten-thousandths of a won, so that
// sums of amounts with decimals never pick up binary rounding. Only the total shown is rounded.
constexpr qint64 kAmountUnitsPerWon = 10000;
// "1,234.5" is 12345000; digits past the fourth decimal round half away from zero. No value
// for a text that is no plain decimal number (or too large to hold).
std::optional<qint64> exactAmountUnits(QString text);
// The same with 0 for a text that is not a number.
qint64 amountUnitsOrZero(const QString& text);
// Whole won, half away from zero (12,345.5 is 12,346; -0.5 is -1).
qint64 roundedWon(qint64 units);
// The shortest plain decimal text of an amount ("10000.5", "-3", "0.25").
QString amountUnitsText(qint64 units);
// A received number with its thousands grouped and everything else as it came ("-2000.50"
// is "-2,000.50"); a text that is no plain number is returned unchanged.
QString groupedAsReceived(const QString& text);
// Money and counts as replies carry them, read once where the reply is read. A value past
// these bounds is no amount a delivery order has; it reads as a non-number would, so products
// and sums of them stay far inside 64 bits.
inline constexpr qint64 kMaxReplyAmount = 9'999'999'999;
inline constexpr qint64 kMaxReplyQuantity = 99'999;
// Digits with an optional sign, thousands "," allowed, within +-bound.
std::optional<qint64> boundedWhole(QString text, qint64 bound = kMaxReplyAmount);
// A decimal text (no thousands ",") within +-bound, its fraction cut off ("12.9" is 12).
std::optional<qint64> boundedAmount(const QString& text, qint64 bound = kMaxReplyAmount);
