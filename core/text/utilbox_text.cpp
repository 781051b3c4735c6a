/*
 * Rearranges dates, shortens line ends and pads text to a width. Both date routines pass their
 * slices to dateFallbackOr, which joins them or returns the fallback, and LPAD and RPAD differ
 * only in the side on which they put the same padding. Dates are checked for length alone, not for
 * digits or a real day.
 */
#include "core/text/utilbox_text.h"

#include "core/text/codepage.h"

namespace {

// Parts of a date are picked by characters, so a text that is no date is never cut inside a character.
QString dateFallbackOr(const QString& date, const QString& fallback,
                       std::initializer_list<QStringView> parts) {
    if (date.size() < 8)
        return fallback;
    QString out;
    for (QStringView p : parts)
        out += p;
    return out;
}

QString padding(const QString& text, const QString& pad, int width) {
    // Counts missing columns, and pad is added once for each: "abc" to width 5 with pad "xy" gains
    // "xyxy". A text already wide enough is kept whole, not cut.
    const int missing = width - cp949::byteCount(text);
    return missing > 0 ? pad.repeated(missing) : QString();
}

} // namespace

QString Date8to10(const QString& date) {
    const QStringView d(date);
    // The slices are made before the length is checked; mid clamps to the text, so a short date
    // only gives short or empty views.
    return dateFallbackOr(date, QStringLiteral("3000-12-31"),
                          {d.mid(0, 4), u"-", d.mid(4, 2), u"-", d.mid(6, 2)});
}

QString Date10to8(const QString& date) {
    const QStringView d(date);
    return dateFallbackOr(date, QStringLiteral("30001231"), {d.mid(0, 4), d.mid(5, 2), d.mid(8, 2)});
}

QString LFReplace(const QString& text) {
    QString out = text;
    // Only the pair is replaced; a lone LF or CR stays.
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
}

QString LPAD(const QString& text, const QString& pad, int width) {
    return padding(text, pad, width) + text;
}

QString RPAD(const QString& text, const QString& pad, int width) {
    return text + padding(text, pad, width);
}
