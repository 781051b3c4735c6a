/*
 * Converts between the byte forms used on the link: hex digits, BCD, fixed-width text and the
 * Korean code page. The functions keep no state; CutToken() alone changes its argument, so
 * repeated calls on one buffer walk through its tokens. Malformed digits are not reported but
 * still yield some value.
 */
#include "padlib/pad_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zorvpad {

namespace {

// Expects upper case: '9' gives 9 and 'F' gives 15, while a character past 'F' exceeds a nibble,
// as 'G' gives 16.
int nibbleOf(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 'A' ? u - 48 : u - 55;
}

int digitNibble(char c) {
    return c == ' ' ? 0 : (static_cast<unsigned char>(c) - '0') & 0x0F;
}

// The unsigned cast keeps Korean bytes above 0x7F from comparing as negative and being trimmed as
// blanks.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

QByteArray HexText(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

quint8 HexPairValue(const QByteArray& pair) {
    // A short pair is filled with a zero byte so that both indexes exist.
    const QByteArray upper = pair.left(2).toUpper().leftJustified(2, '\0');
    return static_cast<quint8>(16 * nibbleOf(upper[0]) + nibbleOf(upper[1]));
}

QByteArray HexToBytes(const QByteArray& text) {
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        bytes.append(static_cast<char>(HexPairValue(text.mid(i, 2))));
    return bytes;
}

QByteArray DollarData(const QByteArray& text) {
    if (!text.startsWith('$'))
        return text;
    return HexToBytes(text.mid(1));
}

QByteArray PadRight(const QByteArray& text, int width) {
    return text.leftJustified(width, ' ', true);
}

QByteArray PadLeft(const QByteArray& text, int width) {
    // The right end is kept when the text is too long: "12345" in width 3 gives "345", and "7"
    // gives two blanks and "7".
    const QByteArray padded = QByteArray(qMax(0, width - int(text.size())), ' ') + text;
    return padded.right(width);
}

QByteArray DigitsToBcd(const QByteArray& digits) {
    // A leading blank evens out the count and packs as 0: "123" becomes the bytes 0x01 0x23.
    const QByteArray even = digits.size() % 2 ? ' ' + digits : digits;
    QByteArray bcd;
    bcd.reserve(even.size() / 2);
    for (qsizetype i = 0; i < even.size(); i += 2)
        bcd.append(static_cast<char>(digitNibble(even[i]) << 4 | digitNibble(even[i + 1])));
    return bcd;
}

int BcdToInt(const QByteArray& bytes) {
    int value = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte adds two decimal digits: 0x01 0x23 gives 1 * 100 + 23 = 123.
        value = value * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return value;
}

QByteArray CutToken(QByteArray& source, char separator) {
    const qsizetype at = source.indexOf(separator);
    // Without a separator the whole rest is the token and source ends up empty, so further calls
    // return empty tokens.
    if (at < 0) {
        QByteArray all;
        all.swap(source);
        return all;
    }
    const QByteArray token = source.left(at);
    source.remove(0, at + 1);
    return token;
}

QByteArray TrimText(const QByteArray& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QByteArray UpToEtx(const QByteArray& text) {
    const qsizetype etx = text.indexOf('\x03');
    return etx < 0 ? text : text.left(etx);
}

QByteArray Cp949(const QString& text) {
    QStringEncoder encoder("windows-949", QStringConverter::Flag::Default);
    return encoder.encode(text);
}

QString FromCp949(const QByteArray& bytes) {
    QStringDecoder decoder("windows-949");
    return decoder.decode(bytes);
}

} // namespace zorvpad
