/*
 * Wraps a command for the pad; the check covers the body from the length to ETX, so STX is added
 * outside it.
 */
#include "padlib/pad_frame.h"

namespace zorvpad {

QByteArray FrameCrc(const QByteArray& bytes) {
    quint16 crc = 0xFFFF;
    for (const char c : bytes) {
        auto b = static_cast<quint8>(c);
        for (int round = 0; round < 8; ++round) {
            // Bits enter lowest first, as b shifts right along with crc.
            if ((crc ^ b) & 1)
                crc = static_cast<quint16>((crc >> 1) ^ 0x8005);
            else
                crc = static_cast<quint16>(crc >> 1);
            b = static_cast<quint8>(b >> 1);
        }
    }
    crc = static_cast<quint16>(~crc);
    QByteArray check;
    check.append(static_cast<char>(crc & 0xFF));
    check.append(static_cast<char>(crc >> 8));
    return check;
}

QByteArray MakeFrame(quint8 command, const QByteArray& data) {
    // The receiver adds 4 to this value to get the whole frame: 2 data bytes give a length of 6
    // and a frame of 10.
    const int len = int(data.size()) + 4;
    QByteArray body;
    body.reserve(data.size() + kFrameOverhead);
    body.append(static_cast<char>((len >> 8) & 0xFF));
    body.append(static_cast<char>(len & 0xFF));
    body.append(kFrameMarker);
    body.append(static_cast<char>(command));
    body.append(data);
    body.append(kETX);
    return kSTX + body + FrameCrc(body);
}

} // namespace zorvpad
