#pragma once
// How texts cross the library's boundary: CP949 bytes in, CP949 bytes out through the
// library's result buffer (see utilbox.h for the rule callers follow).
#include <QByteArray>
#include <QString>

namespace utilbox {

// The argument as text; a null pointer is the empty text.
QString argText(const char* bytes);
QByteArray argBytes(const char* bytes);

// Keeps the result until the library's next one and returns it NUL-terminated.
const char* resultText(const QString& text);
const char* resultBytes(const QByteArray& bytes);

// Blanks and control characters, which trimming takes off both ends.
inline bool isBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}
QString trimmedOfControls(const QString& text);

inline const char* trueText() {
    return "True";
}
inline const char* falseText() {
    return "False";
}
inline const char* boolText(bool value) {
    return value ? trueText() : falseText();
}

} // namespace utilbox
