/*
 * Reads the whole text as one 32-bit integer, taking in turn leading blanks, one sign, a base
 * prefix and digits that must run to the end. The digits gather in an unsigned 64-bit magnitude;
 * sign and range are applied afterwards, differently for each base. A trailing blank, an empty
 * text, or a sign or prefix with no digits gives no value.
 */
#include "core/text/integer_text.h"

namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // Above both bases, so the caller's d >= base test refuses the character.
    return 99;
}

} // namespace

std::optional<qint32> parseIntegerText(const QString& text) {
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == QLatin1Char(' '))
        rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('-') || rest.front() == QLatin1Char('+'))) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1);
    }
    int base = 10;
    if (rest.startsWith(QLatin1Char('$'))) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    if (rest.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    for (QChar c : rest) {
        const int d = digitValue(c);
        if (d >= base)
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(d);
        // Tested after each digit, so the next multiplication starts from at most 32 bits and
        // cannot wrap.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Unsigned negation wraps, so "-$1" gives the bits 0xFFFFFFFF, which read as -1.
        const quint32 bits = negative ? 0u - quint32(magnitude) : quint32(magnitude);
        return qint32(bits);
    }
    const qint64 value = negative ? -qint64(magnitude) : qint64(magnitude);
    // The negative side reaches one further: "-2147483648" passes while "2147483648" is refused.
    if (value > 0x7FFFFFFF || value < -0x80000000LL)
        return std::nullopt;
    return qint32(value);
}
