/*
 * Converts between Packet and the fixed-width bytes on the wire, and cuts a byte stream into whole
 * packets. Writing and reading share one width table, so a column's position is the sum of the
 * widths before it. The framer keeps an unfinished tail between calls, so each connection needs
 * its own.
 */
#include "demo/cid_server/cid_wire.h"

#include <QStringEncoder>
#include <QStringDecoder>

#include <array>

namespace cidserver {

namespace {

// The widths add up to 93, which must stay equal to kPacketBytes. The calling number, for example,
// starts at 3 + 4 + 14 + 4 + 2 = 27.
constexpr std::array<int, 10> kWidths = {3, 4, 14, 4, 2, 14, 8, 4, 20, 20};

// The column's text in CP949, cut at its width between characters and padded with blanks.
QByteArray column(const QString& text, int width) {
    QStringEncoder encoder("windows-949");
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            continue;
        const QByteArray bytes = encoder.encode(QString(c));
        // Widths count bytes, not characters: a two-byte character with one byte left is omitted
        // and the gap is padded.
        if (out.size() + bytes.size() > width)
            break;
        out += bytes;
    }
    return out.leftJustified(width, ' ');
}

} // namespace

QByteArray packetBytes(const Packet& packet) {
    const std::array<const QString*, 6> texts = {&packet.code,      &packet.flag,   &packet.dialled,
                                                 &packet.extension, &packet.result, &packet.calling};
    QByteArray bytes;
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        bytes += column(i < texts.size() ? *texts[i] : QString(), kWidths[i]);
    return bytes;
}

Packet readPacket(const QByteArray& bytes) {
    Packet packet;
    const std::array<QString*, 6> texts = {&packet.code,      &packet.flag,   &packet.dialled,
                                           &packet.extension, &packet.result, &packet.calling};
    int at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Sliced as bytes before decoding, since two-byte characters would shift the offsets in
        // decoded text.
        QStringDecoder decoder("windows-949");
        *texts[i] = QString(decoder.decode(bytes.mid(at, kWidths[i]))).trimmed();
        at += kWidths[i];
    }
    return packet;
}

QList<QByteArray> PacketFramer::take(const QByteArray& bytes) {
    static const QList<QByteArray> codes = {"101", "106", "117", "999"};
    pending_ += bytes;
    QList<QByteArray> packets;
    qsizetype at = 0;
    while (at < pending_.size()) {
        const char c = pending_.at(at);
        if (c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        // Near the end this may be shorter than three bytes. A lone "1" still matches the start of
        // "101" and is kept for the next call, while "x" is dropped.
        const QByteArray start = pending_.mid(at, 3);
        bool couldStart = false;
        for (const QByteArray& code : codes)
            couldStart = couldStart || code.startsWith(start);
        if (!couldStart) {
            ++at;
            continue;
        }
        // Leaves the loop with the partial packet in place; only the bytes before it are removed
        // below.
        if (pending_.size() - at < kPacketBytes)
            break;
        packets.append(pending_.mid(at, kPacketBytes));
        at += kPacketBytes;
    }
    pending_.remove(0, at);
    return packets;
}

} // namespace cidserver
