/*
 * Independent helpers that filter, cut, pad and centre text, round a number up and find a
 * syllable's initial consonant. They share constants but no changing state. Cutting goes by
 * characters, while padding and centring measure through cp949::byteCount, so one character can
 * take two columns.
 */
#include "core/text/text_routines.h"

#include "core/text/codepage.h"

#include <cmath>

namespace {

constexpr char16_t kFirstSyllable = 0xAC00;
constexpr char16_t kLastSyllable = 0xD7A3;
constexpr int kSyllablesPerInitial = 21 * 28; // vowels x finals
constexpr char16_t kInitials[19] = {u'ㄱ', u'ㄲ', u'ㄴ', u'ㄷ', u'ㄸ', u'ㄹ', u'ㅁ', u'ㅂ', u'ㅃ', u'ㅅ',
                                    u'ㅆ', u'ㅇ', u'ㅈ', u'ㅉ', u'ㅊ', u'ㅋ', u'ㅌ', u'ㅍ', u'ㅎ'};

int roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(value));
}

} // namespace

QString RemoveChar(const QString& ch, const QString& text) {
    if (ch.size() != 1)
        return text;
    QString out = text;
    return out.remove(ch.at(0));
}

QString ExtractBetween(const QString& text, const QString& startMark, const QString& endMark) {
    // A missing start mark is found at -1 and raised to 0, the beginning of the text.
    const qsizetype start = startMark.isEmpty() ? 0 : std::max<qsizetype>(0, text.indexOf(startMark));
    const qsizetype end = endMark.isEmpty() ? -1 : text.indexOf(endMark);
    // A missing end mark is -1, below any start, so it leaves here as well.
    if (end < start)
        return QString();
    // The start mark stays in the result: start 2 and end 5 give the four characters 2 to 5.
    return text.mid(start, end - start + 1).trimmed();
}

QString PadRightChar(const QString& text, int length, QChar ch) {
    QString out = text.trimmed();
    const int step = cp949::byteCount(QString(ch));
    // A two-byte ch may overshoot: from width 3 to length 4, one is added and the width is 5.
    for (int width = cp949::byteCount(out); width < length; width += step)
        out += ch;
    return out;
}

QString CenterText(const QString& text, int width) {
    const QString t = text.trimmed();
    // Both halves are rounded before subtracting: width 10 and 5 bytes give 5 - 2 = 3 blanks.
    const int blanks = roundHalfEven(width / 2.0) - roundHalfEven(cp949::byteCount(t) / 2.0);
    return blanks > 0 ? QString(blanks, QLatin1Char(' ')) + t : t;
}

qint64 RoundUp(double value) {
    return qint64(std::ceil(value));
}

bool GetInitialConsonant(const QString& text, QChar& consonant) {
    if (text.isEmpty())
        return false;
    const char16_t code = text.at(0).unicode();
    if (code < kFirstSyllable || code > kLastSyllable)
        return false;
    // Unicode orders the syllables by initial, 588 to each: 나 (0xB098) lies 1176 after the first,
    // and 1176 / 588 = 2 picks ㄴ.
    consonant = QChar(kInitials[(code - kFirstSyllable) / kSyllablesPerInitial]);
    return true;
}
