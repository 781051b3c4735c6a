#pragma once
// What a fuzz target makes of its input: the bytes as they are, or as reply rows (lines of
// fields split on the field separator, the way the request helper hands them over).
#include "core/link/envelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QList<QStringList> fuzzRows(const uint8_t* data, size_t size) {
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(fuzzBytes(data, size)).split(QLatin1Char('\n')))
        rows.append(SplitText(kFieldSep, line));
    return rows;
}
