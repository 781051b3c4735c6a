/*
 * Wraps payloads in length-prefixed frames and cuts a received byte stream back into them.
 * FrameReader collects bytes in buffer_, with start_ marking the first one not yet taken: tail
 * gives room for a read, keepTail drops the unused part, and the take methods move start_ past a
 * frame. Taken bytes are removed later by compact, so a payload handed out in place is valid only
 * until the next call that compacts or changes the buffer. A malformed header stops the reader
 * until clear.
 */
#include "core/link/frame.h"

#include <cstring>

#include <QIODevice>

QByteArray frameCode(const QString& request, bool loginFlag) {
    // The keep-alive text takes its own code whatever loginFlag says.
    if (request == kKeepAliveText)
        return QByteArrayLiteral("9999");
    return loginFlag ? QByteArrayLiteral("C001") : QByteArrayLiteral("0000");
}

// Layout: SOH, four code bytes, NUL, SOH, six length digits, STX, payload, ETX. An oversized
// payload or a code of another length gives an empty array.
QByteArray BuildFrame(const QByteArray& code, const QByteArray& payload) {
    if (payload.size() > kMaxFramePayload || code.size() != 4)
        return QByteArray();
    QByteArray frame;
    frame.reserve(payload.size() + kFrameHeaderSize + 1);
    frame.append(kSOH);
    frame.append(code);
    frame.append('\0');
    frame.append(kSOH);
    // A payload of 12 bytes gives "000012". Padding does not cut longer numbers, so
    // kMaxFramePayload must stay within six digits.
    frame.append(QByteArray::number(payload.size()).rightJustified(6, '0'));
    frame.append(kSTX);
    frame.append(payload);
    frame.append(kETX);
    return frame;
}

QByteArray BuildRequestFrame(const QString& request, bool loginFlag) {
    // The length counts UTF-8 bytes, not characters: "가" alone declares 3.
    return BuildFrame(frameCode(request, loginFlag), request.toUtf8());
}

qsizetype declaredFrameLength(const QByteArray& header) {
    if (header.size() < kFrameHeaderSize)
        return -1;
    if (header.at(0) != kSOH || header.at(5) != '\0' || header.at(6) != kSOH || header.at(13) != kSTX)
        return -1;
    qsizetype length = 0;
    for (int i = 7; i < 13; ++i) {
        const char c = header.at(i);
        if (c < '0' || c > '9')
            return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

// False means either that more bytes are needed or that malformed_ is set; only the second is
// final.
bool FrameReader::nextFrame(qsizetype& begin, qsizetype& length, QByteArray* code) {
    if (malformed_ || buffered() < kFrameHeaderSize)
        return false;
    length = declaredFrameLength(buffer_.mid(start_, kFrameHeaderSize));
    if (length < 0) {
        malformed_ = true;
        return false;
    }
    const qsizetype etx = start_ + kFrameHeaderSize + length;
    // The ETX itself must have arrived: with start_ 0, a 14-byte header and length 5 it sits at
    // index 19, so 20 bytes are needed.
    if (buffer_.size() <= etx)
        return false;
    if (buffer_.at(etx) == kETX)
        return takeUpTo(etx, begin, length, code);
    if (!etxFallback_) {
        malformed_ = true;
        return false;
    }
    // The declared length did not end on an ETX, so the first ETX after the header ends the frame,
    // before or after the declared end.
    const qsizetype first = firstEtx();
    if (first < 0) {
        if (buffered() > kFrameHeaderSize + kMaxFramePayload)
            malformed_ = true;
        return false;
    }
    ++fallbacks_;
    return takeUpTo(first, begin, length, code);
}

bool FrameReader::takeUpTo(qsizetype etx, qsizetype& begin, qsizetype& length, QByteArray* code) {
    if (code)
        *code = buffer_.mid(start_ + 1, 4);
    begin = start_ + kFrameHeaderSize;
    // The length reported is the one up to the ETX used, which after a fallback differs from the
    // declared one.
    length = etx - begin;
    start_ = etx + 1;
    return true;
}

qsizetype FrameReader::firstEtx() const {
    if (buffered() <= kFrameHeaderSize)
        return -1;
    return buffer_.indexOf(kETX, start_ + kFrameHeaderSize);
}

bool FrameReader::etxBeforeDeclaredEnd() const {
    if (!etxFallback_ || malformed_ || buffered() < kFrameHeaderSize)
        return false;
    const qsizetype length = declaredFrameLength(buffer_.mid(start_, kFrameHeaderSize));
    // Holds only while the byte at the declared end is still to come; once it is there, nextFrame
    // decides.
    return length >= 0 && buffered() <= kFrameHeaderSize + length && firstEtx() >= 0;
}

bool FrameReader::takeFrameAtFirstEtx(char*& payload, qsizetype& size) {
    if (!etxBeforeDeclaredEnd())
        return false;
    qsizetype begin = 0;
    ++fallbacks_;
    takeUpTo(firstEtx(), begin, size, nullptr);
    payload = buffer_.data() + begin;
    return true;
}

void FrameReader::compact() {
    if (start_ == buffer_.size()) {
        buffer_.resize(0);   // keeps the allocation for the next page
        // Moving only when over half is consumed keeps the copying small: at 100 bytes with start_
        // 60, 40 bytes move; with start_ 40, nothing does.
        start_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        // Moved by hand: removing the front leaves its room before the bytes, and the next
        // read's growth then takes a new buffer rather than that room.
        const qsizetype rest = buffer_.size() - start_;
        char* data = buffer_.data();
        std::memmove(data, data + start_, size_t(rest));
        buffer_.resize(rest);
        start_ = 0;
    }
}

bool FrameReader::takeFrame(QByteArray& payload, QByteArray* code) {
    qsizetype begin = 0;
    qsizetype length = 0;
    if (!nextFrame(begin, length, code))
        return false;
    // mid copies the payload, so compacting straight afterwards cannot disturb it.
    payload = buffer_.mid(begin, length);
    compact();
    return true;
}

bool FrameReader::takeFrameInPlace(char*& payload, qsizetype& size, QByteArray* code) {
    qsizetype begin = 0;
    if (!nextFrame(begin, size, code))
        return false;
    // Compacting waits for the next read, so the view stays where it is meanwhile.
    payload = buffer_.data() + begin;
    return true;
}

// The buffer's size includes the unfilled room until keepTail is called with the same max, so no
// frame may be taken in between.
char* FrameReader::tail(qsizetype max) {
    compact();
    const qsizetype old = buffer_.size();
    if (buffer_.capacity() < old + max)
        buffer_.reserve(qMax(old + max, buffer_.capacity() * 2));
    buffer_.resize(old + max);
    return buffer_.data() + old;
}

// With 150 bytes, max 50 and n 20, 120 remain; a failed read of -1 counts as 0 and leaves 100.
void FrameReader::keepTail(qsizetype max, qint64 n) { buffer_.resize(buffer_.size() - max + qMax<qint64>(0, n)); }

qint64 FrameReader::readFrom(QIODevice& device, qsizetype max) {
    return readWith(max, [&device](char* to, qsizetype room) { return device.read(to, room); });
}

qsizetype FrameReader::wanted() const {
    if (malformed_)
        return 0;
    if (buffered() < kFrameHeaderSize)
        return kFrameHeaderSize - buffered();
    const qsizetype length = declaredFrameLength(buffer_.mid(start_, kFrameHeaderSize));
    if (length < 0)
        return 0;
    // The 1 is the ETX: a 14-byte header declaring 5, with nothing after it, wants 6 more.
    const qsizetype toDeclaredEnd = kFrameHeaderSize + length + 1 - buffered();
    if (toDeclaredEnd > 0 || !etxFallback_)
        return qMax<qsizetype>(0, toDeclaredEnd);
    // Past a declared end that is no ETX: on to the first ETX, within the largest frame.
    return qMax<qsizetype>(0, qMin<qsizetype>(64 * 1024, kFrameHeaderSize + kMaxFramePayload + 1 - buffered()));
}

// Unread bytes are dropped and the malformed state is lifted; fallbacks_ and etxFallback_ keep
// their values.
void FrameReader::clear() {
    buffer_.resize(0);
    start_ = 0;
    malformed_ = false;
}
