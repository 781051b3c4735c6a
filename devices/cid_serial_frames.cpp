/*
 * Picks telephone numbers out of what serial caller-ID boxes and the control send, with one method
 * for each format. Each fills number_, a reference to the owner's buffer, and handOverIfLong
 * passes it on through the callback. The type 2 and type 4 readers keep their position in
 * CidFrameIndex between calls, so a frame may be split over blocks; type 3 needs its whole line in
 * one block.
 */
#include "devices/cid_serial_frames.h"

#include "core/text/codepage.h"

#include <algorithm>

namespace {
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr int kShortestNumber = 3;   // a number is handed over when it is longer than this
} // namespace

// Trims only the ends, blanks included; a control character between digits stays.
QString TrimControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

int cidDeviceTypeNumber(const QString& type) {
    bool ok = false;
    const int number = type.trimmed().toInt(&ok);
    return ok ? number : kCidServer;
}

CidFrameReader::CidFrameReader(QString& numberBuffer, HandOver handOver)
    : number_(numberBuffer), handOver_(std::move(handOver)) {}

// A frame that outgrows the buffer is given up. The index alone would not do for type 4, where the
// next byte would raise -1 to 0 and begin a false frame; dropping_ holds until a real start.
bool CidFrameReader::store(char byte) {
    if (CidFrameIndex >= kBufferSize) {
        CidFrameIndex = -1;
        dropping_ = true;
        return false;
    }
    CidFrameBuffer[CidFrameIndex] = byte;
    return true;
}

void CidFrameReader::append(const QByteArray& bytes) { number_ += cp949::decode(bytes); }

void CidFrameReader::handOverIfLong() {
    if (TrimControls(number_).size() > kShortestNumber)
        handOver();
}

// The callback reads the buffer, so it is cleared only afterwards.
void CidFrameReader::handOver() {
    if (handOver_)
        handOver_();
    number_.clear();
}

void CidFrameReader::proc_CidSerialFrameType2(const QByteArray& block) {
    for (const char byte : block) {
        if (byte == kStx) {
            CidFrameIndex = 0;
            dropping_ = false;
        }
        if (CidFrameIndex == -1 || !store(byte))
            continue;
        if (byte != kEtx) {
            ++CidFrameIndex;
            continue;
        }
        // Only frames of the kind "I" carry a number.
        if (CidFrameBuffer[2] == 'I' && CidFrameIndex > 3) {
            // The digits run from index 3 up to the ETX: with eleven digits the ETX stands at 14,
            // and 14 - 3 = 11 bytes are taken.
            append(CidFrameBuffer.mid(3, CidFrameIndex - 3));
            handOverIfLong();
        }
        CidFrameIndex = -1;
    }
}

void CidFrameReader::proc_CidSerialFrameType3(const QByteArray& block) {
    const qsizetype at = block.toUpper().indexOf("NUMBER:");
    if (at < 0)
        return;
    const QByteArray rest = block.mid(at);
    const qsizetype colon = rest.indexOf(':');
    const qsizetype lineFeed = rest.indexOf('\n');
    if (colon < 0 || lineFeed <= colon + 1)
        return;
    // The line feed is taken along and trimmed later.
    number_ = cp949::decode(rest.mid(colon + 1, lineFeed - colon));
    handOverIfLong();
}

void CidFrameReader::proc_CidSerialFrameType4(const QByteArray& block) {
    for (const char byte : block) {
        if (byte == '[' || byte == kStx)
            dropping_ = false;
        else if (dropping_)
            continue;
        if (byte == '[')
            CidFrameIndex = -1;
        else if (byte == kStx)
            CidFrameIndex = 0;
        else
            ++CidFrameIndex;
        if (CidFrameIndex == -1 || !store(byte) || byte != ']')
            continue;
        // The length byte and the digits count only where this frame stored them: a short
        // frame must not hand over what an earlier, longer one left in the buffer.
        if (CidFrameIndex < 2)
            continue;
        const int length = quint8(CidFrameBuffer[1]);
        if (length == 0)
            continue;
        // For STX, length 4, "1234" and "]", the bracket stands at 6, so last is min(5, 5) = 5 and
        // the four bytes from index 2 are taken.
        const int last = std::min(length + 1, CidFrameIndex - 1);
        if (last >= 2)
            append(CidFrameBuffer.mid(2, last - 1));
        if (length > kShortestNumber)
            handOverIfLong();
    }
}

void CidFrameReader::proc_CidControlMessage(const QString& message) {
    number_.clear();
    // Positions count from 1, and only the low byte of each character is used.
    auto low = [&message](int position) { return message.at(position - 1).unicode() & 0xFF; };
    if (message.size() < 4 || low(1) != '0' || low(2) != '0' || low(3) != kStx || low(4) <= kShortestNumber)
        return;
    const int length = low(4);
    for (int position = 5; position <= length + 5 && position <= message.size(); ++position)
        number_ += QChar(char16_t(low(position)));
    handOverIfLong();
}
