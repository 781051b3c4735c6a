#pragma once
// A compound file (OLE2, version 3 with 512-byte sectors) holding one stream: the
// container that Excel 97 workbooks live in.
#include <QByteArray>
#include <QIODevice>
#include <QString>

// Streams shorter than this would belong to the mini stream; the writer pads them up
// to it instead, as readers ignore what follows the workbook's last record.
constexpr qint64 kCompoundMiniStreamCutoff = 4096;

// Writes a compound file whose root storage holds the one stream given. Files of any
// size the sector numbers reach are written: past 109 FAT sectors (about 7 MB) the
// sector table is listed in DIFAT sectors. Returns false when the device refuses a write.
bool writeCompoundFile(QIODevice& out, const QString& streamName, const QByteArray& stream);
