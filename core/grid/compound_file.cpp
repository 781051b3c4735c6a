#include "core/grid/compound_file.h"

#include "core/link/little_endian.h"

namespace {

constexpr int kSectorSize = 512;
constexpr int kIdsPerSector = kSectorSize / 4;
constexpr int kHeaderDifatIds = 109;
constexpr int kDirEntrySize = 128;

constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;

// Sectors in file order: FAT sectors, DIFAT sectors, the directory, the stream.
struct Layout {
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    quint32 streamSectors = 0;

    quint32 firstDifat() const { return fatSectors; }
    quint32 directory() const { return fatSectors + difatSectors; }
    quint32 firstStream() const { return directory() + 1; }
    quint32 total() const { return firstStream() + streamSectors; }
};

quint32 ceilDiv(quint64 a, quint64 b) {
    return quint32((a + b - 1) / b);
}

// The FAT must also number its own sectors and the DIFAT sectors, so grow both until
// they cover everything.
Layout layoutFor(qint64 streamSize) {
    Layout l;
    l.streamSectors = ceilDiv(quint64(streamSize), kSectorSize);
    for (;;) {
        const quint32 fat = ceilDiv(l.total(), kIdsPerSector);
        const quint32 difat = fat > kHeaderDifatIds ? ceilDiv(fat - kHeaderDifatIds, kIdsPerSector - 1) : 0;
        if (fat == l.fatSectors && difat == l.difatSectors)
            return l;
        l.fatSectors = fat;
        l.difatSectors = difat;
    }
}

QByteArray header(const Layout& l) {
    QByteArray h;
    h.reserve(kSectorSize);
    h.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(16, '\0');   // class id
    le::put16(h, 0x003E); // minor version
    le::put16(h, 0x0003); // major version: 512-byte sectors
    le::put16(h, 0xFFFE); // byte order mark
    le::put16(h, 9);      // sector shift
    le::put16(h, 6);      // mini sector shift
    h.append(6, '\0');
    le::put32(h, 0); // directory sectors (always 0 in version 3)
    le::put32(h, l.fatSectors);
    le::put32(h, l.directory());
    le::put32(h, 0); // transaction signature
    le::put32(h, quint32(kCompoundMiniStreamCutoff));
    le::put32(h, kEndOfChain); // no mini FAT
    le::put32(h, 0);
    le::put32(h, l.difatSectors ? l.firstDifat() : kEndOfChain);
    le::put32(h, l.difatSectors);
    for (quint32 i = 0; i < kHeaderDifatIds; ++i)
        le::put32(h, i < l.fatSectors ? i : kFreeSect);
    return h;
}

QByteArray fatSectors(const Layout& l) {
    QByteArray fat;
    fat.reserve(qsizetype(l.fatSectors) * kSectorSize);
    for (quint32 s = 0; s < l.fatSectors; ++s)
        le::put32(fat, kFatSect);
    for (quint32 s = 0; s < l.difatSectors; ++s)
        le::put32(fat, kDifSect);
    le::put32(fat, kEndOfChain); // the directory is one sector
    for (quint32 s = 1; s < l.streamSectors; ++s)
        le::put32(fat, l.firstStream() + s);
    if (l.streamSectors)
        le::put32(fat, kEndOfChain);
    while (fat.size() < qsizetype(l.fatSectors) * kSectorSize)
        le::put32(fat, kFreeSect);
    return fat;
}

// FAT sectors past the header's 109 are listed 127 a sector, each DIFAT sector ending
// with the number of the next.
QByteArray difatSectors(const Layout& l) {
    QByteArray difat;
    quint32 fat = kHeaderDifatIds;
    for (quint32 d = 0; d < l.difatSectors; ++d) {
        for (int i = 0; i < kIdsPerSector - 1; ++i, ++fat)
            le::put32(difat, fat < l.fatSectors ? fat : kFreeSect);
        le::put32(difat, d + 1 < l.difatSectors ? l.firstDifat() + d + 1 : kEndOfChain);
    }
    return difat;
}

QByteArray dirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    e.reserve(kDirEntrySize);
    for (QChar c : name)
        le::put16(e, c.unicode());
    e.append(64 - e.size(), '\0');
    le::put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(type ? 1 : 0)); // black: a tree of one node is trivially balanced
    le::put32(e, kNoStream);      // left sibling
    le::put32(e, kNoStream);      // right sibling
    le::put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, creation and modification times
    le::put32(e, start);
    le::put32(e, size);
    le::put32(e, 0);
    return e;
}

QByteArray directory(const Layout& l, const QString& streamName, quint32 streamSize) {
    QByteArray dir;
    dir += dirEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    dir += dirEntry(streamName, 2, kNoStream, l.firstStream(), streamSize);
    while (dir.size() < kSectorSize)
        dir += dirEntry(QString(), 0, kNoStream, 0, 0);
    return dir;
}

} // namespace

bool writeCompoundFile(QIODevice& out, const QString& streamName, const QByteArray& stream) {
    const qint64 size = qMax<qint64>(stream.size(), kCompoundMiniStreamCutoff);
    const Layout l = layoutFor(size);
    const qint64 tail = qint64(l.streamSectors) * kSectorSize - stream.size();
    const QByteArray parts[] = {header(l),       fatSectors(l),
                                difatSectors(l), directory(l, streamName, quint32(size)),
                                stream,          QByteArray(tail, '\0')};
    for (const QByteArray& part : parts)
        if (out.write(part) != part.size())
            return false;
    return true;
}
