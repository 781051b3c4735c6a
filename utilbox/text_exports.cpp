// Text, date and conversion routines of the utility library.
#include "utilbox/utilbox.h"

#include "core/text/integer_text.h"
#include "core/text/utilbox_text.h"
#include "utilbox/exported_text.h"
#include "utilbox/library_clock.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <optional>

using namespace utilbox;

namespace {

// The date formats callers pass, in Qt's spelling ("mm" after "hh" is minutes).
struct DateFormat {
    // Matched byte for byte by GetDateTime, so "YYYYMMDD" is not recognised.
    const char* given;
    const char* qt;
};
constexpr std::array<DateFormat, 5> kDateFormats{{
    {"yyyy-mm-dd hh:mm:ss", "yyyy-MM-dd HH:mm:ss"},
    {"yyyymmddhhmmss", "yyyyMMddHHmmss"},
    {"yyyymmdd", "yyyyMMdd"},
    {"yyyy-mm-dd", "yyyy-MM-dd"},
    {"hhmmss", "HHmmss"},
}};

// One item at the front of rest, in the way delimited lists are read: a quoted item
// drops its quotes (a doubled quote inside stands for one), any other item runs to the
// delimiter or a control character.
QString takeItem(QStringView& rest, QChar delimiter) {
    // rest must not be empty. For "a""b",c with its quotes the item is a"b, and rest is left at
    // the delimiter.
    QString item;
    if (rest.front() == QLatin1Char('"')) {
        qsizetype i = 1;
        for (; i < rest.size(); ++i) {
            if (rest.at(i) != QLatin1Char('"')) {
                item += rest.at(i);
            } else if (i + 1 < rest.size() && rest.at(i + 1) == QLatin1Char('"')) {
                item += QLatin1Char('"');
                ++i;
            } else {
                ++i;
                break;
            }
        }
        // A quoted item that is never closed takes all the remaining text.
        rest = rest.mid(std::min(i, rest.size()));
        return item;
    }
    qsizetype i = 0;
    // The delimiter stays in rest, where splitDelimited consumes it. At a delimiter the item is
    // therefore empty, which is how "a,,b" gets its middle item.
    while (i < rest.size() && !isBlankOrControl(rest.at(i)) && rest.at(i) != delimiter)
        ++i;
    item = rest.left(i).toString();
    rest = rest.mid(i);
    return item;
}

// Blanks and control characters part items as the delimiter does: both "a b" and "a,b" give two
// items.
QStringList splitDelimited(const QString& text, QChar delimiter) {
    QStringList out;
    QStringView rest(text);
    auto skipControls = [&rest] {
        while (!rest.isEmpty() && isBlankOrControl(rest.front()))
            rest = rest.mid(1);
    };
    skipControls();
    while (!rest.isEmpty()) {
        out.append(takeItem(rest, delimiter));
        skipControls();
        if (!rest.isEmpty() && rest.front() == delimiter) {
            rest = rest.mid(1);
            // Tested before blanks are skipped, so "a," gives "a" and an empty item, while "a, "
            // gives only "a".
            if (rest.isEmpty())
                out.append(QString()); // a delimiter at the very end closes one more, empty item
            skipControls();
        }
    }
    return out;
}

// Seconds of arc of a "dddmmssxx" text; nothing unless it is exactly nine digits.
std::optional<int> arcSeconds(const QString& text) {
    if (text.size() != 9)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // The last two digits must be digits but add nothing: "127012345" is 457200 + 60 + 23 =
    // 457283.
    return 3600 * text.mid(0, 3).toInt() + 60 * text.mid(3, 2).toInt() + text.mid(5, 2).toInt();
}

// A bad first digit gives -1, which makes HexToInt fail; a bad second one counts as 0.
int hexDigitOrMinus(char c, bool first) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return first ? -1 : 0;
}

} // namespace

extern "C" {

const char* Date8to10(const char* date) {
    // The QString argument selects the text library's function of the same name, not this one
    // again. The next four routines work the same way.
    return resultText(::Date8to10(argText(date)));
}

const char* Date10to8(const char* date) {
    return resultText(::Date10to8(argText(date)));
}

const char* LFReplace(const char* text) {
    return resultText(::LFReplace(argText(text)));
}

const char* LPAD(const char* text, const char* pad, int32_t width) {
    return resultText(::LPAD(argText(text), argText(pad), width));
}

const char* RPAD(const char* text, const char* pad, int32_t width) {
    return resultText(::RPAD(argText(text), argText(pad), width));
}

const char* StrToQtt(const char* text) {
    return resultText(QLatin1Char('\'') + argText(text) + QLatin1Char('\''));
}

// Gives 0 unless ch is exactly one character long.
int32_t StrIntoCount(const char* text, const char* ch) {
    const QString c = argText(ch);
    return c.size() == 1 ? int32_t(argText(text).count(c.at(0))) : 0;
}

// Expects "yymmddhhmmss": "240131093005" becomes "2024-01-31 09:30:05". Nothing is checked, and a
// short text just leaves its later parts empty.
const char* makedatetime(const char* text) {
    const QString t = argText(text);
    return resultText(QStringLiteral("20") + t.mid(0, 2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') +
                      t.mid(4, 2) + QLatin1Char(' ') + t.mid(6, 2) + QLatin1Char(':') + t.mid(8, 2) +
                      QLatin1Char(':') + t.mid(10, 2));
}

const char* StrToHex(const char* text) {
    // Works on the raw bytes, so a character of two CP949 bytes gives four digits.
    return resultBytes(argBytes(text).toHex().toUpper());
}

const char* HexToChar(const char* hex) {
    const qint32 value = parseIntegerText(QLatin1Char('$') + argText(hex)).value_or(0);
    // Just the low byte is kept, so 0x141 gives 0x41. Text that is no number gives a NUL byte,
    // which callers read as an empty text.
    return resultBytes(QByteArray(1, char(value & 0xFF)));
}

int32_t HexToInt(const char* hex) {
    if (!hex)
        return -1;
    const int high = hexDigitOrMinus(hex[0], true);
    if (high < 0)
        return -1;
    // Only upper-case letters count as hex digits; anything else adds nothing.
    return high * 16 + (hex[0] ? hexDigitOrMinus(hex[1], false) : 0);
}

const char* GetDateTime(const char* format) {
    const QByteArray given = argBytes(format);
    for (const DateFormat& f : kDateFormats)
        if (given == f.given)
            return resultText(clockLocal().toString(QLatin1String(f.qt)));
    return resultBytes(QByteArray());
}

// XOR of all bytes: "AB" gives 0x41 ^ 0x42 = 0x03. A sum of 0 reads as an empty text, as the
// result is NUL-terminated.
const char* GetBCC(const char* text) {
    char bcc = 0;
    for (char c : argBytes(text))
        bcc = char(bcc ^ c);
    return resultBytes(QByteArray(1, bcc));
}

int32_t GetErrCode(const char* text) {
    const QString t = argText(text);
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    // At most five characters before the first colon are read: "ORA-00942: x" gives 942, but
    // "Error 12:" reads "or 12" and gives -1.
    const qsizetype from = std::max<qsizetype>(0, colon - 5);
    bool ok = false;
    const int code = t.mid(from, colon - from).trimmed().toInt(&ok, 10);
    return ok ? code : -1;
}

// Removes what as a whole, not each of its characters, then trims both ends: "-" and " 1-2 " give
// "12".
const char* GDeleteChar(const char* what, const char* source) {
    QString out = argText(source);
    const QString w = argText(what);
    if (!w.isEmpty())
        out.remove(w);
    return resultText(trimmedOfControls(out));
}

// The caller owns the returned list and must delete it. Spaces go before the split, even inside
// quotes, so "a b,c" gives "ab" and "c"; a tab still parts items.
QStringList* GetTextSeperation(char delimiter, const char* text) {
    QString t = argText(text);
    t.remove(QLatin1Char(' '));
    return new QStringList(splitDelimited(t, QLatin1Char(delimiter)));
}

const char* AppendSlash(const char* path) {
    QString p = argText(path);
    // An empty path stays empty, as a lone slash would turn it into the root folder.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return resultText(p);
}

const char* GetRoadLength(const char* x1, const char* y1, const char* x2, const char* y2) {
    const std::array<std::optional<int>, 4> s{arcSeconds(argText(x1)), arcSeconds(argText(y1)),
                                              arcSeconds(argText(x2)), arcSeconds(argText(y2))};
    // A malformed or zero argument returns a null pointer, not an empty text, and leaves the
    // previous result in place.
    for (const auto& v : s)
        if (!v || *v == 0)
            return nullptr;
    // The first and third arguments' difference is widened by 1.2, as the distances were always reckoned.
    const double dx = 1.2 * std::abs(*s[0] - *s[2]);
    const double dy = std::abs(*s[1] - *s[3]);
    // Differences of 100 and 160 seconds give 120 and 160, a root of 200, and the text "5".
    const double d = std::sqrt(dx * dx + dy * dy) / 40.0;
    return resultText(std::isfinite(d) ? QString::number(d, 'g', 15) : QStringLiteral("0"));
}

} // extern "C"
