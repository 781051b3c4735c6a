#pragma once
// The frame around every request and reply page on the server link:
// SOH, four-character code, NUL, SOH, six-digit payload length, STX, UTF-8 payload, ETX.
#include <QByteArray>
#include <QString>

constexpr char kSOH = 0x01;
constexpr char kSTX = 0x02;
constexpr char kETX = 0x03;
constexpr int kFrameHeaderSize = 14;
constexpr int kMaxFramePayload = 999999;

inline const QString kKeepAliveText = QStringLiteral("9999");

// "9999" for the keep-alive text, "C001" for a login, else "0000".
QByteArray frameCode(const QString& request, bool loginFlag);
// Empty when the payload does not fit the six-digit length.
QByteArray BuildFrame(const QByteArray& code, const QByteArray& payload);
QByteArray BuildRequestFrame(const QString& request, bool loginFlag);

// Splits a byte stream into frames at the first ETX after each 14-byte header;
// bytes after that ETX stay for the next frame.
class FrameReader {
public:
    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next complete frame's payload (between header and ETX) and its code.
    bool takeFrame(QByteArray& payload, QByteArray* code = nullptr);
    bool hasPartial() const { return buffered() > 0; }
    void clear();
    qsizetype buffered() const { return buffer_.size() - start_; }
    QByteArray peek(qsizetype n) const { return buffer_.mid(start_, n); }

private:
    // A reply of many pages may arrive in one read: frames are taken by moving start_,
    // and the taken bytes are dropped only now and then, so no page copies the rest.
    QByteArray buffer_;
    qsizetype start_ = 0;      // first byte not taken yet
    qsizetype scanFrom_ = 0;   // where the search for the next ETX goes on
};
