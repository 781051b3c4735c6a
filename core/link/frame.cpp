#include "core/link/frame.h"

QByteArray frameCode(const QString& request, bool loginFlag) {
    if (request == kKeepAliveText)
        return QByteArrayLiteral("9999");
    return loginFlag ? QByteArrayLiteral("C001") : QByteArrayLiteral("0000");
}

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
    if (buffered() <= kFrameHeaderSize)
        return false;
    const qsizetype etx = buffer_.indexOf(kETX, qMax(start_ + kFrameHeaderSize, scanFrom_));
    if (etx < 0) {
        scanFrom_ = buffer_.size();
        return false;
    }
    if (code)
        *code = buffer_.mid(start_ + 1, 4);
    payload = buffer_.mid(start_ + kFrameHeaderSize, etx - start_ - kFrameHeaderSize);
    start_ = etx + 1;
    scanFrom_ = 0;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    return true;
}

void FrameReader::clear() {
    buffer_.clear();
    start_ = 0;
    scanFrom_ = 0;
}
