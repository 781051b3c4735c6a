#pragma once
// The payment host's own check of a framed payment message: the pad's 16-bit check over the
// bytes after STX up to ETX (initial 0xFFFF, the constant 0x8005 in a right-shifting loop,
// least significant bit first, inverted at the end), low byte first. Kept apart from the pad
// library's, so a fault in the library's check is refused here instead of agreed with.
#include <QByteArray>

namespace payhost {

QByteArray messageCheck(const QByteArray& bytes);

} // namespace payhost
