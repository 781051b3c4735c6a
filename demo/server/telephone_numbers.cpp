/*
 * Strips separators from a number, then either groups it by its length alone or masks it first; a
 * separate pattern test judges whether it can be called.
 */
#include "demo/server/telephone_numbers.h"

#include <QRegularExpression>

namespace {

QString bare(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char(')'));
    return s;
}

QString joined(std::initializer_list<QString> groups) {
    QString out;
    for (const QString& g : groups) {
        if (!out.isEmpty())
            out += QLatin1Char('-');
        out += g;
    }
    return out;
}

} // namespace

QString telWithDashes(const QString& text) {
    const QString s = bare(text);
    const qsizetype n = s.size();
    if (n < 5 || n > 15)
        return s;
    // The first group takes what the last four leave: one character of five, three of seven.
    if (n <= 7)
        return joined({s.first(n - 4), s.last(4)});
    if (n == 8)
        return joined({s.first(4), s.last(4)});
    if (n == 9)
        return joined({s.first(2), s.mid(2, 3), s.last(4)});
    if (n == 10)
        return s.startsWith(QLatin1String("02")) ? joined({s.first(2), s.mid(2, 4), s.last(4)})
                                                 : joined({s.first(3), s.mid(3, 3), s.last(4)});
    return joined({s.first(3), s.mid(3, 4), s.mid(7)});
}

// Masking comes before grouping, so 01012345678 gives ***-****-5678. A ten-digit 02 number groups
// three, three, four here, since its masked start no longer matches "02".
QString hiddenTel(const QString& text) {
    QString s = bare(text);
    if (s.size() > 4)
        s = QString(s.size() - 4, QLatin1Char('*')) + s.last(4);
    return telWithDashes(s);
}

// Expects separators already removed: a dash anywhere fails the match.
bool isCallableNumber(const QString& digits) {
    static const QRegularExpression callable(QStringLiteral("^(0[0-9]{8,11}|1[0-9]{7})$"));
    return callable.match(digits).hasMatch();
}
