#pragma once
// The pad's frame: STX, LEN (data length + 4, big-endian), 0x04, the code, the data, ETX and a
// 16-bit check over LEN..ETX, low byte first. The payment message reuses the same check.
#include <QByteArray>

namespace zorvpad {

inline constexpr char kSTX = 0x02;
inline constexpr char kETX = 0x03;
inline constexpr char kACK = 0x06;
inline constexpr char kNAK = 0x15;
inline constexpr char kSYN = 0x16;
inline constexpr char kFrameMarker = 0x04;

inline const QByteArray kAckTriple("\x06\x06\x06", 3);
inline const QByteArray kNakTriple("\x15\x15\x15", 3);

// Bytes of a frame around its data: STX, LEN, 0x04, code, ETX, check.
inline constexpr int kFrameOverhead = 8;
// A pen event: SYN and 17 characters.
inline constexpr int kPenEventSize = 18;

// The pad's firmware runs 0x8005 through a right-shifting loop (not the reflected 0xA001
// that the usual CRC-16 would use); the pad rejects anything else, so it stays as it is.
QByteArray FrameCrc(const QByteArray& bytes);
QByteArray MakeFrame(quint8 command, const QByteArray& data);

} // namespace zorvpad
