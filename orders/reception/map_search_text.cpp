#include "orders/reception/map_search_text.h"

#include <algorithm>
#include <cstring>

namespace {

// No field holds a line break (the file is cut into lines at every CR and LF), so a key
// never matches across two fields or two lines.
constexpr QChar kBreak = u'\n';

const QString& at(const QStringList& list, qsizetype i) {
    static const QString none;
    return i < list.size() ? list.at(i) : none;
}

} // namespace

MapSearchText::MapSearchText(const QString& kind, const QStringList& village, const QStringList& parcel,
                             const QStringList& place, const QStringList& road, const QStringList& building)
    : kind_(kind) {
    const qsizetype lines = parcel.size();
    starts_.reserve(std::size_t(lines) + 1);
    const bool dongFile = kind == QLatin1String("1");
    qsizetype chars = 0;
    for (qsizetype i = 0; i < lines; ++i)
        chars += at(village, i).size() + parcel.at(i).size() + at(place, i).size() + at(road, i).size() +
                 at(building, i).size() + 3;
    text_.reserve(chars);
    for (qsizetype i = 0; i < lines; ++i) {
        starts_.push_back(text_.size());
        if (dongFile) {
            text_ += at(village, i);
            text_ += kBreak;
            text_ += parcel.at(i);
            text_ += kBreak;
            text_ += at(place, i);
        } else {
            text_ += at(place, i);
            text_ += kBreak;
            text_ += at(road, i);
            text_ += QLatin1Char(' ');
            text_ += at(building, i);
        }
        text_ += kBreak;
    }
    starts_.push_back(text_.size());
}

QList<int> MapSearchText::find(const QString& key) const {
    QList<int> lines;
    const bool searchable = kind_ == QLatin1String("1") || kind_ == QLatin1String("2");
    if (!searchable || key.isEmpty() || key.contains(kBreak))
        return lines;
    // The scan looks for one character of the key with the vectorised character search and
    // compares the rest only there. The highest code is taken: a Hangul syllable is far
    // rarer in the file than a digit.
    const qsizetype anchor = std::max_element(key.cbegin(), key.cend()) - key.cbegin();
    const QChar anchorChar = key.at(anchor);
    const QStringView text(text_);
    const std::size_t keyBytes = std::size_t(key.size()) * sizeof(QChar);
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = text.indexOf(anchorChar, from + anchor);
        if (hit < 0)
            break;
        const qsizetype start = hit - anchor;
        if (start + key.size() > text.size())
            break;
        if (std::memcmp(text.data() + start, key.constData(), keyBytes) != 0) {
            from = start + 1;
            continue;
        }
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), start);
        lines.append(int(next - starts_.begin()) - 1);
        from = *next; // one row per line, however often the key occurs in it
    }
    return lines;
}
