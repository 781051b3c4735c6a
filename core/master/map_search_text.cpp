#include "core/master/map_search_text.h"

#include "core/master/map_file_index.h"
#include "core/master/map_files.h"
#include "core/text/codepage.h"

#include <algorithm>
#include <string.h>

namespace {

// No field holds a line break (the file is cut into lines at every CR and LF), and neither
// byte is ever the second byte of a CP949 character, so a key never matches across two
// fields or two lines.
constexpr char kBreak = '\n';

bool isDongFile(const QString& kind) { return kind == QLatin1String("1"); }

QByteArray fieldOf(const MapFieldList& list, qsizetype i) {
    return i < list.size() ? cp949::encode(list.at(i)) : QByteArray();
}

} // namespace

// The text stays in the file's code page, copied field by field without decoding; a match
// counts only where it starts a character, since a CP949 byte pair can hide inside two
// neighbouring characters.
MapSearchText::MapSearchText(const QString& kind, const MapFileIndex& file) : kind_(kind) {
    const int lines = file.lineCount();
    const bool dongFile = isDongFile(kind);
    starts_.reserve(std::size_t(lines) + 1);
    // The searched fields are at most half of a line; untouched memory costs nothing.
    text_.reserve(file.byteCount() / 2 + qsizetype(lines) * 3);
    for (int i = 0; i < lines; ++i) {
        starts_.push_back(quint32(text_.size()));
        const QByteArrayView line = file.lineBytes(i);
        const MapFileIndex::FieldSpans spans = file.fieldSpans(i);
        const auto put = [&](int field) {
            const auto [from, to] = spans[std::size_t(field)];
            text_.append(line.sliced(from, to - from));
        };
        if (dongFile) {
            put(2);
            text_.append(kBreak);
            put(3);
            text_.append(kBreak);
            put(4);
        } else {
            put(4);
            text_.append(kBreak);
            put(5);
            text_.append(' ');
            put(6);
        }
        text_.append(kBreak);
    }
    starts_.push_back(quint32(text_.size()));
}

MapSearchText::MapSearchText(const QString& kind, const MapFieldList& village, const MapFieldList& parcel,
                             const MapFieldList& place, const MapFieldList& road, const MapFieldList& building)
    : kind_(kind) {
    const qsizetype lines = parcel.size();
    const bool dongFile = isDongFile(kind);
    starts_.reserve(std::size_t(lines) + 1);
    for (qsizetype i = 0; i < lines; ++i) {
        starts_.push_back(quint32(text_.size()));
        if (dongFile)
            text_ += fieldOf(village, i) + kBreak + fieldOf(parcel, i) + kBreak + fieldOf(place, i);
        else
            text_ += fieldOf(place, i) + kBreak + fieldOf(road, i) + ' ' + fieldOf(building, i);
        text_.append(kBreak);
    }
    starts_.push_back(quint32(text_.size()));
}

bool MapSearchText::startsCharacter(qsizetype offset, qsizetype lineStart) const {
    const char* const base = text_.constData();
    const char* const end = base + text_.size();
    const char* p = base + lineStart;
    while (p < base + offset)
        p += cp949::charLength(p, end);
    return p == base + offset;
}

QList<int> MapSearchText::find(const QString& key) const {
    QList<int> lines;
    const bool searchable = isDongFile(kind_) || kind_ == QLatin1String("2");
    if (!searchable || key.isEmpty() || key.contains(QChar(kBreak)))
        return lines;
    // A character the code page cannot hold is in no line of the file.
    if (cp949::representable(key) != key)
        return lines;
    const QByteArray needle = cp949::encode(key);
    // A byte below the smallest second byte of a pair always starts a character.
    const bool alwaysStarts = static_cast<unsigned char>(needle.at(0)) < 0x41;
    const char* const begin = text_.constData();
    const char* const end = begin + text_.size();
    const char* from = begin;
    std::size_t line = 0;
    while (from < end) {
        const void* hit = memmem(from, std::size_t(end - from), needle.constData(), std::size_t(needle.size()));
        if (!hit)
            break;
        const quint32 offset = quint32(static_cast<const char*>(hit) - begin);
        // Hits come in order: the line of this one is found by walking on from the last.
        while (starts_[line + 1] <= offset)
            ++line;
        if (!alwaysStarts && !startsCharacter(offset, starts_[line])) {
            from = static_cast<const char*>(hit) + 1;
            continue;
        }
        lines.append(int(line));
        from = begin + starts_[line + 1]; // one row per line, however often the key occurs in it
    }
    return lines;
}
