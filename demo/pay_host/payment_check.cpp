#include "demo/pay_host/payment_check.h"

#include <array>

namespace payhost {

namespace {

// The check's step for each byte value, worked out once: the eight shifts of one byte depend
// only on the low byte of the running value xor the byte.
std::array<quint16, 256> stepTable() {
    std::array<quint16, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        quint16 r = quint16(v);
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? quint16((r >> 1) ^ 0x8005) : quint16(r >> 1);
        table[v] = r;
    }
    return table;
}

} // namespace

QByteArray messageCheck(const QByteArray& bytes) {
    static const std::array<quint16, 256> table = stepTable();
    quint16 crc = 0xFFFF;
    for (const char c : bytes)
        crc = quint16((crc >> 8) ^ table[(crc ^ quint8(c)) & 0xFF]);
    crc = quint16(~crc);
    QByteArray check;
    check.append(char(crc & 0xFF));
    check.append(char(crc >> 8));
    return check;
}

} // namespace payhost
