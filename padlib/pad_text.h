#pragma once
// Byte-text helpers of the pad link, the payment message and the exports. Every text here is
// a byte string (the pad and the card firm speak the Korean code page), so QByteArray
// throughout.
#include <QByteArray>
#include <QString>

namespace zorvpad {

// Each byte as two upper-case hex digits.
QByteArray HexText(const QByteArray& bytes);
// No validation on purpose: the pad's firmware tools read "hex" the same lax way.
quint8 HexPairValue(const QByteArray& pair);
// Whole pairs only; an odd last character is dropped.
QByteArray HexToBytes(const QByteArray& text);
// "$" followed by hex pairs stands for the bytes they spell; anything else is taken as is.
QByteArray DollarData(const QByteArray& text);
QByteArray PadRight(const QByteArray& text, int width);
QByteArray PadLeft(const QByteArray& text, int width);
QByteArray DigitsToBcd(const QByteArray& digits);
int BcdToInt(const QByteArray& bytes);
// Takes the text before the first separator out of source, together with the separator.
QByteArray CutToken(QByteArray& source, char separator);

// Without leading and trailing blanks and control characters.
QByteArray TrimText(const QByteArray& text);
// The text up to (not including) its first ETX.
QByteArray UpToEtx(const QByteArray& text);
// The library's own texts (Korean messages) in the code page the host reads.
QByteArray Cp949(const QString& text);
// The host's texts (captions, messages, paths) from the code page.
QString FromCp949(const QByteArray& bytes);

} // namespace zorvpad
