#pragma once
// Small text helpers the screens share. Texts are handled as whole characters; widths
// that lay text out (PadRightChar, CenterText) count CP949 bytes, the columns a text
// takes on fixed-pitch output, where a Hangul syllable takes two.
#include <QChar>
#include <QString>

// The text without every occurrence of ch; a ch of more or fewer than one character removes nothing.
QString RemoveChar(const QString& ch, const QString& text);
// From the first start mark (from the beginning when it is missing or empty) up to and
// including the first character of the first end mark, trimmed; "" when the end mark is
// missing or empty or stands before the start mark.
QString ExtractBetween(const QString& text, const QString& startMark, const QString& endMark);
// The trimmed text with ch appended until it is at least length bytes wide.
QString PadRightChar(const QString& text, int length, QChar ch);
// The trimmed text after round(width / 2) - round(bytes / 2) blanks, halves rounding to even.
QString CenterText(const QString& text, int width);
// The smallest whole number not below the value.
qint64 RoundUp(double value);
// The initial consonant (one of the 19 compatibility letters) of a text's first character
// when it is a Hangul syllable; false, consonant untouched, for any other character.
bool GetInitialConsonant(const QString& text, QChar& consonant);
