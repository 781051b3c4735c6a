/*
 * Wraps requests in frames and cuts incoming bytes back into payloads, both relying on one header
 * layout.
 */
#include "core/frame.h"

QByteArray frameCode(const QString& request, bool loginFlag) {
    if (request == kKeepAliveText)
        return QByteArrayLiteral("9999");
    return loginFlag ? QByteArrayLiteral("C001") : QByteArrayLiteral("0000");
}

// The header is 14 bytes: mark, four-byte code, zero, mark, six-digit length, kSTX. A 12-byte
// payload is announced as "000012". An oversized payload or a code of another length gives an
// empty array.
QByteArray BuildFrame(const QByteArray& code, const QByteArray& payload) {
    if (payload.size() > kMaxFramePayload || code.size() != 4)
        return QByteArray();
    QByteArray frame;
    frame.reserve(payload.size() + kFrameHeaderSize + 1);
    frame.append(kSOH);
    frame.append(code);
    frame.append('\0');
    frame.append(kSOH);
    frame.append(QByteArray::number(payload.size()).rightJustified(6, '0'));
    frame.append(kSTX);
    frame.append(payload);
    frame.append(kETX);
    return frame;
}

QByteArray BuildRequestFrame(const QString& request, bool loginFlag) {
    return BuildFrame(frameCode(request, loginFlag), request.toUtf8());
}

bool FrameReader::takeFrame(QByteArray& payload, QByteArray* code) {
    if (buffer_.size() <= kFrameHeaderSize)
        return false;
    // The search starts behind the header; until the end mark arrives the buffer stays untouched,
    // so the caller can try again after more data.
    const qsizetype etx = buffer_.indexOf(kETX, kFrameHeaderSize);
    if (etx < 0)
        return false;
    if (code)
        *code = buffer_.mid(1, 4);
    payload = buffer_.mid(kFrameHeaderSize, etx - kFrameHeaderSize);
    buffer_.remove(0, etx + 1);
    return true;
}
