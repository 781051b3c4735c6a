#pragma once
// The Korean code page (CP949) that files, printers and byte counts use.
// Qt's ICU-backed converter is asked for "windows-949": the name "CP949"
// maps to IBM-949 in ICU, which encodes most Hangul syllables differently.
#include <QByteArray>
#include <QString>

namespace cp949 {

QByteArray encode(const QString& text);        // characters without a CP949 form become '?'
QString decode(const QByteArray& bytes);
// The text as the code page can hold it: characters without a CP949 form become "?".
QString representable(const QString& text);
// True when the character has a CP949 form (a surrogate half alone never has one).
bool hasForm(QChar c);
// True when every character of the UTF-8 text has a CP949 form, so that representable()
// would leave it as it is; false for bytes that are not UTF-8.
bool utf8Representable(const char* utf8, qsizetype size);
int byteCount(const QString& text);
// The longest prefix of text that fits in maxBytes CP949 bytes, never cutting a character.
QString cutToBytes(const QString& text, int maxBytes);

} // namespace cp949
