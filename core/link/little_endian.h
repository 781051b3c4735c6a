/*
 * Stores numbers least significant byte first whatever the host's byte order, the put functions
 * appending and the set functions overwriting.
 */
#pragma once
// Little-endian fields appended to and patched into byte buffers (file formats).
#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace le {

inline void put8(QByteArray& b, quint8 v) {
    b.append(char(v));
}

// 0x1234 is appended as 34 12.
inline void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

inline void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

inline void putDouble(QByteArray& b, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char c[8];
    qToLittleEndian(bits, c);
    b.append(c, 8);
}

// The field must already lie inside the buffer, which is not grown here.
inline void set16(QByteArray& b, qsizetype at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
inline void set32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

} // namespace le
