#include "core/master/map_search_text.h"

#include <QStringEncoder>

#include <algorithm>
#include <string.h>

namespace {

// No field holds a line break (the file is cut into lines at every CR and LF), so a key
// never matches across two fields or two lines.
constexpr char16_t kBreak = u'\n';

const QString& at(const QStringList& list, qsizetype i) {
    static const QString none;
    return i < list.size() ? list.at(i) : none;
}

} // namespace

// The text is kept in UTF-8: a byte match there is a match of whole characters (no
// character's bytes occur inside another's), and the C library's substring search is far
// quicker on bytes than any loop of ours on UTF-16.
MapSearchText::MapSearchText(const QString& kind, const QStringList& village, const QStringList& parcel,
                             const QStringList& place, const QStringList& road, const QStringList& building)
    : kind_(kind) {
    const qsizetype lines = parcel.size();
    const bool dongFile = kind == QLatin1String("1");
    qsizetype units = 0;
    for (qsizetype i = 0; i < lines; ++i)
        units += at(village, i).size() + parcel.at(i).size() + at(place, i).size() + at(road, i).size() +
                 at(building, i).size() + 3;
    text_.resize(units * 3); // a UTF-16 unit never takes more than three bytes
    starts_.reserve(std::size_t(lines) + 1);
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char* out = text_.data();
    const auto put = [&](QStringView s) { out = utf8.appendToBuffer(out, s); };
    const auto mark = [&](char c) { *out++ = c; };
    for (qsizetype i = 0; i < lines; ++i) {
        starts_.push_back(out - text_.data());
        if (dongFile) {
            put(at(village, i));
            mark('\n');
            put(parcel.at(i));
            mark('\n');
            put(at(place, i));
        } else {
            put(at(place, i));
            mark('\n');
            put(at(road, i));
            mark(' ');
            put(at(building, i));
        }
        mark('\n');
    }
    starts_.push_back(out - text_.data());
    text_.resize(starts_.back());
    text_.squeeze();
}

QList<int> MapSearchText::find(const QString& key) const {
    QList<int> lines;
    const bool searchable = kind_ == QLatin1String("1") || kind_ == QLatin1String("2");
    if (!searchable || key.isEmpty() || key.contains(QChar(kBreak)))
        return lines;
    const QByteArray needle = key.toUtf8();
    const char* const begin = text_.constData();
    const char* const end = begin + text_.size();
    const char* from = begin;
    while (from < end) {
        const void* hit =
            memmem(from, std::size_t(end - from), needle.constData(), std::size_t(needle.size()));
        if (!hit)
            break;
        const qsizetype offset = static_cast<const char*>(hit) - begin;
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
        lines.append(int(next - starts_.begin()) - 1);
        from = begin + *next; // one row per line, however often the key occurs in it
    }
    return lines;
}
