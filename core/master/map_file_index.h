#pragma once
// A map file kept as the CP949 bytes it was read as, with where each line starts: a file of a
// million lines costs its own size and four bytes a line, and a field becomes text only when
// something shows it.
#include "core/master/huge_pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <memory>
#include <vector>

inline constexpr int kMapFileFields = 9;

class MapFileIndex {
public:
    // Lines end at CR LF, CR or LF. The first line with fewer than nine fields ends the
    // loading: the lines before it are kept and failure() says why. The lines are looked for in
    // `pieces` runs of the bytes one after the other, as readFile looks for them in runs side by
    // side; the lines found are the same whatever the number.
    explicit MapFileIndex(QByteArray bytes, int pieces = 1);
    // The file read whole into memory of its own, by `pieces` threads side by side (0: as many
    // as its size is worth), each finding the lines of its run while the bytes it just read are
    // still in the processor's cache; null when it cannot be opened.
    static std::shared_ptr<const MapFileIndex> readFile(const QString& path, int pieces = 0);
    MapFileIndex(const MapFileIndex&) = delete;
    MapFileIndex& operator=(const MapFileIndex&) = delete;

    int lineCount() const { return int(starts_.size()); }
    const QString& failure() const { return failure_; }

    QByteArrayView lineBytes(int line) const;
    // Field 0-8 of a line as its bytes; fields after the ninth are not part of the ninth.
    QByteArrayView fieldBytes(int line, int field) const;
    // Where each of the nine fields of a line starts and ends in it.
    using FieldSpans = std::array<std::pair<qsizetype, qsizetype>, kMapFileFields>;
    FieldSpans fieldSpans(int line) const;

    qsizetype byteCount() const { return bytes_.size(); }

    QString lineText(int line) const;
    QString fieldText(int line, int field) const;

private:
    MapFileIndex(HugePagesBuffer buffer, qsizetype size);
    struct Piece;
    static std::vector<Piece> piecesOf(qsizetype size, int count);
    void joinPieces(std::vector<Piece>& pieces);

    HugePagesBuffer owned_;   // the bytes when read by readFile; bytes_ then only points at them
    QByteArray bytes_;
    std::vector<quint32, HugePagesAllocator<quint32>> starts_;
    QString failure_;
};

namespace cp949 {
// The length of the character that starts at p (1 or 2): a lead byte takes the next byte
// only when that is a trail byte.
inline int charLength(const char* p, const char* end) {
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead < 0x81 || lead == 0xFF || p + 1 >= end)
        return 1;
    const auto trail = static_cast<unsigned char>(p[1]);
    const bool isTrail = (trail >= 0x41 && trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A) ||
                         (trail >= 0x81 && trail <= 0xFE);
    return isTrail ? 2 : 1;
}
// Short texts read one after another (a grid of map lines): one decoder for all of them.
QString decodeShort(QByteArrayView bytes);
} // namespace cp949
