/*
 * Filters a reply's neighbourhoods by initial consonant and lays them out in fixed-width rows,
 * comparing the character codes of compatibility jamo.
 */
#include "orders/reception/dong_tiles.h"

#include "core/text/text_routines.h"

namespace {

struct Bounds {
    char16_t from;
    char16_t to;
};

// Compatibility jamo, in the order the code page keeps them.
constexpr Bounds kRanges[] = {
    {u'ㄱ', u'ㅎ'}, {u'ㄱ', u'ㅎ'}, {u'ㄱ', u'ㄴ'}, {u'ㄷ', u'ㄹ'}, {u'ㅁ', u'ㅂ'},
    {u'ㅅ', u'ㅇ'}, {u'ㅈ', u'ㅊ'}, {u'ㅋ', u'ㅌ'}, {u'ㅍ', u'ㅎ'},
};

} // namespace

bool consonantInRange(QChar consonant, int range) {
    // Entry 0 is never read; it only lets ranges index from 1.
    const Bounds b = kRanges[range >= 1 && range <= 8 ? range : 1];
    return consonant.unicode() >= b.from && consonant.unicode() <= b.to;
}

QList<QStringList> dongTileRows(const WireRows& replyRows, int range) {
    QList<QStringList> rows{QStringList(kDongTilesPerRow)};
    int placed = 0;
    for (const WireRow reply : replyRows) {
        QChar initial;
        const QString dong = reply[u"dong"];
        if (!reply.has(u"dong") || !GetInitialConsonant(dong, initial) || !consonantInRange(initial, range))
            continue;
        // A new row opens only when a further tile needs it, so five matches give one row, not a
        // second empty one.
        if (placed == kDongTilesPerRow) {
            rows.append(QStringList(kDongTilesPerRow));
            placed = 0;
        }
        rows.last()[placed++] = reply[u"district"] + QStringLiteral("\r\n") + dong;
    }
    return rows;
}
