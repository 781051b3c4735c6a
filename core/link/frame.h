#pragma once
// The frame around every request and reply page on the server link:
// SOH, four-character code, NUL, SOH, six-digit payload length, STX, UTF-8 payload, ETX.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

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

// The payload length a 14-byte header declares; -1 when the bytes are not a frame header.
qsizetype declaredFrameLength(const QByteArray& header);

// Splits a byte stream into frames by the length each header declares, so a payload may
// hold any byte, ETX included; bytes after a frame's ETX stay for the next frame.
class FrameReader {
public:
    // A server's length field may be off: with this set, a frame whose declared end is not an
    // ETX ends at the first ETX after its header instead of making the stream malformed.
    void setEtxFallback(bool on) { etxFallback_ = on; }
    // Frames taken by their first ETX because the length was wrong, since the reader was made.
    int fallbacks() const { return fallbacks_; }
    // An ETX stands after the current frame's header, before its declared end has come: with
    // a length too long, a peer that sends nothing more has ended its frame there.
    bool etxBeforeDeclaredEnd() const;
    // The current frame up to its first ETX, once its peer has gone quiet (with the fallback).
    bool takeFrameAtFirstEtx(char*& payload, qsizetype& size);
    void append(const QByteArray& bytes) {
        compact();
        buffer_.append(bytes);
    }
    // The next complete frame's payload (between header and ETX) and its code. False while
    // the frame is incomplete, and for good once the stream is malformed().
    bool takeFrame(QByteArray& payload, QByteArray* code = nullptr);
    // The same without a copy: the payload stays in the reader's buffer, writable, and the
    // view lasts until the next append or read.
    bool takeFrameInPlace(char*& payload, qsizetype& size, QByteArray* code = nullptr);
    // Reads at most max bytes from the device straight into the buffer; the bytes read, or -1.
    qint64 readFrom(QIODevice& device, qsizetype max);
    // The same for any source: read(to, max) writes at most max bytes at to and returns how
    // many, or -1; what it wrote joins the buffer.
    template <class Read>
    qint64 readWith(qsizetype max, Read read) {
        char* to = tail(max);
        const qint64 n = read(to, max);
        keepTail(max, n);
        return n;
    }
    // A header that is not one, or a frame whose declared end is not an ETX (without the
    // fallback; with it, no ETX within the largest payload): the stream cannot be resynchronised.
    bool malformed() const { return malformed_; }
    // Bytes still missing before the current frame (its header first) can be judged; a
    // reader never needs more than this, so a sender cannot swell the buffer past one frame.
    qsizetype wanted() const;
    bool hasPartial() const { return buffered() > 0; }
    void clear();
    qsizetype buffered() const { return buffer_.size() - start_; }
    QByteArray peek(qsizetype n) const { return buffer_.mid(start_, n); }
    // The bytes not taken yet, without a copy; valid until the next append or read.
    QByteArrayView unread() const { return QByteArrayView(buffer_).sliced(start_); }

private:
    // A reply of many pages may arrive in one read: frames are taken by moving start_,
    // and the taken bytes are dropped only now and then, so no page copies the rest.
    bool nextFrame(qsizetype& begin, qsizetype& length, QByteArray* code);
    // Drops what was taken, now and then, before more bytes come in.
    void compact();
    // Room for max bytes after the buffered ones; keepTail keeps the n of them written.
    char* tail(qsizetype max);
    void keepTail(qsizetype max, qint64 n);

    // Where the current frame's first ETX stands, -1 when none has come yet.
    qsizetype firstEtx() const;
    bool takeUpTo(qsizetype etx, qsizetype& begin, qsizetype& length, QByteArray* code);

    QByteArray buffer_;
    qsizetype start_ = 0;   // first byte not taken yet
    bool malformed_ = false;
    bool etxFallback_ = false;
    int fallbacks_ = 0;
};
