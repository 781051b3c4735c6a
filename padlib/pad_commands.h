#pragma once
// What the link sends to the pad: the command table of SendCommand, the print text of the FC
// command and the 32-character transaction key of the sign requests.
#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

namespace zorvpad {

// Kinds of SendCommand, by their place in the pad's command table.
enum PadCommandKind : int {
    kCmdDebitPin = 0,    // F3
    kCmdOwnCardPin = 1,  // F8
    kCmdCashReceipt = 2, // C3
    kCmdDrawArea = 3,    // A2
    kCmdA3 = 4,
    kCmdReSign = 5, // A5
    kCmdSignA6 = 6,
    kCmdSignA7 = 7,
    kCmdDisplay = 8, // F4
    kCmdReset = 9,   // F6
    kCmdC0 = 10,
    kCmdBareAck = 11,
    kCmdBareNak = 12,
    kCmdVak = 13,      // D3
    kCmdWriteTpk = 14, // F1
    kCmdF2 = 15,
    kCmdA0 = 16,
    kCmdIdentity = 17, // A0
};

inline constexpr quint8 kCodeReset = 0xF6;
inline constexpr quint8 kCodeIdentity = 0xA0;
inline constexpr quint8 kCodeDrawArea = 0xA2;
inline constexpr quint8 kCodePrint = 0xFC;

// The bytes SendCommand writes for one kind; data is used only where the table takes it and
// the draw-area command carries the panel size. An unknown kind gives no bytes.
QByteArray CommandBytes(int kind, const QByteArray& data, QSize panel);
// The bare ACK and NAK triples go out without waiting for the pad.
bool CommandAwaitsAnswer(int kind);

// The text of the print command FC: "PT" and the data, preceded by the picture block when a
// picture file is named and exists. False when there is nothing to print, when the picture
// file is empty, or when it is too big for its two-byte length.
bool PrintText(const QByteArray& data, const QByteArray& option, const QString& bmpPath,
               const QByteArray& parameter, QByteArray* text);

// Key of a sign request: characters 7-14 of the request record, the weekday and the time to
// the millisecond, and the date and time; 32 characters.
QByteArray MakeTransactionKey(const QByteArray& reqData, const QDateTime& now);

} // namespace zorvpad
