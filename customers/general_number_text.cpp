/*
 * Writes a number cell as text and puts a lost zero back on telephone numbers. generalNumberText
 * takes whole numbers as they are, then tries plain decimals, and turns to an exponent for sizes
 * that plain decimals do not suit. Both loops round to fewer decimals until the text fits the
 * width.
 */
#include "customers/general_number_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGeneralWidth = 11;

QString scientific(double value) {
    // "1.23457E+11": as many mantissa digits as the width allows.
    for (int digits = 5; digits >= 0; --digits) {
        QString text = QString::number(value, 'E', digits);
        // Qt writes the exponent with at least two digits, as Excel does.
        if (text.contains(QLatin1Char('.'))) {
            const qsizetype e = text.indexOf(QLatin1Char('E'));
            QString mantissa = text.left(e);
            // Only the mantissa loses its zeros; stripping the whole text would turn E+20 into
            // E+2.
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
            text = mantissa + text.mid(e);
        }
        if (text.size() <= kGeneralWidth)
            return text;
    }
    return QString::number(value, 'E', 0);
}

} // namespace

QString generalNumberText(double value) {
    if (!std::isfinite(value))
        return QString();
    // Below 1e15 a double holds whole numbers exactly, and the width does not apply here:
    // 123456789012 keeps its twelve digits.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    const bool negative = value < 0;
    const int width = kGeneralWidth - (negative ? 1 : 0);
    if (std::fabs(value) >= 1e11 || std::fabs(value) < 1e-9)
        return scientific(value);
    // Each try rounds the value afresh: 3.14159265358979 first fits at nine decimals, as
    // 3.141592654.
    for (int decimals = width; decimals >= 0; --decimals) {
        QString text = QString::number(std::fabs(value), 'f', decimals);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        if (text.size() <= width)
            return negative && text != QLatin1String("0") ? QLatin1Char('-') + text : text;
    }
    return scientific(value);
}

QString telephoneOfNumberCell(const QString& generalText) {
    const bool digits = !generalText.isEmpty() &&
                        std::all_of(generalText.begin(), generalText.end(),
                                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    const qsizetype length = generalText.size();
    // digits is tested first, so at(0) is never reached on an empty text.
    const bool lostZero = digits && generalText.at(0) != QLatin1Char('0') &&
                          (length == 9 || length == 10 || (length == 8 && generalText.at(0) == QLatin1Char('2')));
    return lostZero ? QLatin1Char('0') + generalText : generalText;
}
