/*
 * Formats numbers with grouped thousands and reads amounts back as doubles, bounded whole numbers
 * or exact units. exactAmountUnits builds the units from the digits themselves, amountUnitsOrZero
 * puts 0 in place of a refusal, and roundedWon and amountUnitsText turn units back into won. The
 * unit routines work on the magnitude and put the sign back last, so rounding is symmetric about
 * zero.
 */
#include "core/text/number_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

namespace {
QLocale grouping() {
    QLocale c = QLocale::c();
    // The C locale leaves group separators out by default; resetting the options brings the commas
    // back.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c;
}
} // namespace

QString groupedNumber(qint64 value) {
    return grouping().toString(value);
}

QString groupedNumber(double value, int decimals) {
    return grouping().toString(value, 'f', decimals);
}

double groupedAmountOrZero(QString text) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<qint64> exactAmountUnits(QString text) {
    static const QRegularExpression number(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    text.remove(QLatin1Char(','));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    // The pattern lets each part be empty, so "", "-" and "." are refused here. Fourteen whole
    // digits times 10000 stay below 10^18, which fits 64 bits.
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty()) || whole.size() > 14)
        return std::nullopt;
    qint64 units = whole.isEmpty() ? 0 : whole.toLongLong() * kAmountUnitsPerWon;
    // Padding on the right gives the digits their place value: ".5" becomes "5000", not 5 units.
    units += fraction.left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
    // Only the fifth decimal decides: "1.23455" gives 12345 units, then 12346.
    if (fraction.size() > 4 && fraction.at(4) >= QLatin1Char('5'))
        ++units;
    return m.captured(1) == QLatin1String("-") ? -units : units;
}

qint64 amountUnitsOrZero(const QString& text) {
    return exactAmountUnits(text).value_or(0);
}

qint64 roundedWon(qint64 units) {
    // Half a won is added before the division cuts: 14999 units give 1, 15000 give 2.
    const qint64 magnitude = (std::llabs(units) + kAmountUnitsPerWon / 2) / kAmountUnitsPerWon;
    return units < 0 ? -magnitude : magnitude;
}

QString amountUnitsText(qint64 units) {
    const qint64 magnitude = std::llabs(units);
    QString text = QString::number(magnitude / kAmountUnitsPerWon);
    // The leading zeros matter: 10025 units split into "1" and "0025" and give "1.0025". Without
    // the padding they would read as 1.25.
    QString fraction = QStringLiteral("%1").arg(magnitude % kAmountUnitsPerWon, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return units < 0 ? QLatin1Char('-') + text : text;
}

QString groupedAsReceived(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^(\\s*[-+]?)([0-9]+)((?:\\.[0-9]*)?\\s*)$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return text;
    QString digits = m.captured(2);
    // Going from the right keeps the remaining positions valid: "1234567" gets commas at 4, then
    // at 1. Stopping at 0 keeps "123" free of a leading comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return m.captured(1) + digits + m.captured(3);
}

std::optional<qint64> boundedWhole(QString text, qint64 bound) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // A number too large for 64 bits fails in toLongLong and is refused through ok.
    if (!ok || value > bound || value < -bound)
        return std::nullopt;
    return value;
}

std::optional<qint64> boundedAmount(const QString& text, qint64 bound) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // NaN fails both comparisons, so it is refused with the values out of range.
    if (!ok || !(value <= double(bound) && value >= -double(bound)))
        return std::nullopt;
    return qint64(value);
}
