#pragma once
// The numbers that the serial caller-ID boxes and the caller-ID control send, cut out of
// what they deliver. The boxes' frames may arrive split over several reads, so the frame
// buffer, its write position and the number collected so far live on between reads; digits
// of a frame too short to hand over stay in the number and come before the next frame's.
#include <QByteArray>
#include <QString>
#include <functional>

// The device types of CID/CID_TYPE.
enum CidDeviceType {
    kCidServer = 1,   // "050 번호": the caller-ID server
    kCidCallStar = 2, // "콜스타(19200)": STX, one byte, "I", the number, ETX
    kCidSeeId = 3,    // "SEE-ID": text with "Number:"
    kCidSeeId4 = 4,   // "SEE-ID 4Port": "[" or STX, one byte, a length byte, the number, "]"
    kCidControl = 5,  // "제트콜(선포전자)": the caller-ID control on the order board
};
// The number without the blanks and control characters (code 32 and below) at either end,
// as the hand-over reads it: QString::trimmed would keep an STX or ETX.
QString TrimControls(const QString& text);
// The type text read as a number; 1 for a text that is none.
int cidDeviceTypeNumber(const QString& type);

class CidFrameReader {
public:
    static constexpr int kBufferSize = 1024;
    // Called with the collected number once it is longer than 3 characters (trimmed); the
    // number is emptied after it.
    using HandOver = std::function<void()>;

    CidFrameReader(QString& numberBuffer, HandOver handOver);

    void proc_CidSerialFrameType2(const QByteArray& block);
    void proc_CidSerialFrameType3(const QByteArray& block);
    void proc_CidSerialFrameType4(const QByteArray& block);
    // Multicid1CidMsgRx: "0", "0", STX, a length above 3, the digits; each character read by
    // its low byte. The number is emptied first.
    void proc_CidControlMessage(const QString& message);

    int CidFrameIndex = -1;   // write position; -1 outside a frame
    QByteArray CidFrameBuffer = QByteArray(kBufferSize, '\0');

private:
    // False when the frame has outgrown the buffer: it is dropped.
    bool store(char byte);
    void append(const QByteArray& bytes);
    void handOverIfLong();
    void handOver();

    QString& number_;
    HandOver handOver_;
    bool dropping_ = false;   // the rest of an over-long frame is passing
};
