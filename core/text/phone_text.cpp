/*
 * Strips separators from a number and cuts the rest into dash-joined groups chosen by its length.
 * MaskPhoneNumber overwrites characters first and then relies on FormatPhoneNumber for the
 * grouping. Lengths count characters, and nothing tests for digits, so "*" or a letter is grouped
 * like a digit.
 */
#include "core/text/phone_text.h"

#include <QStringList>
#include <initializer_list>

namespace {

QString withoutSeparators(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char(' ') && c != QLatin1Char(')'))
            out += c;
    return out;
}

// The text cut into groups of the given sizes joined by "-"; a size of -1 takes the rest.
QString grouped(const QString& text, std::initializer_list<qsizetype> sizes) {
    QStringList parts;
    qsizetype at = 0;
    for (qsizetype size : sizes) {
        parts.append(text.mid(at, size));
        // A size of -1 moves past the end of the text, so it belongs last in the list.
        at += size < 0 ? text.size() : size;
    }
    return parts.join(QLatin1Char('-'));
}

} // namespace

QString FormatPhoneNumber(const QString& text) {
    const QString t = withoutSeparators(text);
    const qsizetype n = t.size();
    if (n < 5 || n > 15)
        return t;
    // The last four stay together and the front takes what is left: five characters give 1-4,
    // seven give 3-4.
    if (n <= 7)
        return grouped(t, {n - 4, 4});
    if (n == 8)
        return grouped(t, {4, 4});
    if (n == 9)
        return grouped(t, {2, 3, 4});
    if (n == 10)
        return t.startsWith(QLatin1String("02")) ? grouped(t, {2, 4, 4}) : grouped(t, {3, 3, 4});
    // The last group takes four characters of an 11-character number and up to eight of a
    // 15-character one.
    return grouped(t, {3, 4, -1});
}

QString MaskPhoneNumber(const QString& text) {
    QString t = withoutSeparators(text);
    if (t.size() > 4)
        t = QString(t.size() - 4, QLatin1Char('*')) + t.right(4);
    return FormatPhoneNumber(t);
}

QString FormatNumberGroups(const QString& text) {
    const QString t = withoutSeparators(text);
    const qsizetype n = t.size();
    // Groups fill from the left, so the last one may be short: five characters give 4-1.
    if (n >= 5 && n <= 8)
        return grouped(t, {4, -1});
    if (n >= 9 && n <= 14)
        return grouped(t, {4, 4, -1});
    if (n >= 15 && n <= 18)
        return grouped(t, {4, 4, 4, -1});
    return t;
}

QString RemoveDashes(const QString& text) {
    QString out = text;
    return out.remove(QLatin1Char('-'));
}

QString DigitsOnly(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString FormatAccountNo(const QString& account) {
    // The account is cut as it comes: dashes or blanks already in it stay and count.
    return grouped(account, {3, 6, -1});
}
