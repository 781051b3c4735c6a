/*
 * Cuts received bytes into blocks and turns them into scan text, either by packet marks or by
 * collecting text until a flush.
 */
#include "devices/barcode_input.h"

namespace {
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
} // namespace

QList<QByteArray> scannerBlocks(const QByteArray& received) {
    QList<QByteArray> blocks;
    for (qsizetype at = 0; at < received.size(); at += kScannerBlockBytes)
        blocks.append(received.mid(at, kScannerBlockBytes));
    return blocks;
}

// packet_ and inPacket_ outlive the call, so a packet begun in one block is finished by a later
// one.
QStringList BarcodePacketSplitter::feed(const QByteArray& block) {
    QStringList packets;
    for (const char byte : block) {
        if (byte == kStx) {
            // A new start drops an unfinished packet, as a scanner's restart would.
            packet_.clear();
            inPacket_ = true;
        } else if (byte == kEtx) {
            if (inPacket_)
                packets.append(QString::fromLatin1(packet_));
            packet_.clear();
            inPacket_ = false;
        } else if (inPacket_) {
            packet_.append(byte);
        }
    }
    return packets;
}

bool FixedScanBuffer::take(const QByteArray& block) {
    const QString text = QString::fromLatin1(block).trimmed();
    // After "8" a second "8" gives "88", but a repeated "880" is dropped; so is a blank block
    // while nothing is pending.
    if (pending_ == text && pending_.size() != 1)
        return false;
    pending_ += text;
    return true;
}

QString FixedScanBuffer::flush() {
    QString digits;
    for (const QChar c : pending_)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    pending_.clear();
    return digits;
}
