/*
 * Counts a text's bytes one Unicode code point at a time, so a surrogate pair counts once. For
 * example, "A가" gives 1 + 2 = 3.
 */
#include "demo/server/sms_bytes.h"

#include <QList>
#include <QStringEncoder>

namespace {

bool hangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

int bytesOf(char32_t c, QStringEncoder& encoder) {
    if (c < 0x80)
        return 1;
    if (hangulSyllable(c))
        return 2;
    if (c > 0xFFFF || !encoder.isValid())
        return 1;
    // The encoder is reused between characters, so an earlier error must be cleared before
    // hasError() can speak for this one.
    encoder.resetState();
    const QByteArray bytes = encoder.encode(QString(QChar(char16_t(c))));
    return encoder.hasError() || bytes.isEmpty() ? 1 : int(bytes.size());
}

} // namespace

int smsByteCount(const QString& text) {
    QStringEncoder encoder("windows-949", QStringConverter::Flag::Stateless);
    int bytes = 0;
    for (const char32_t c : text.toUcs4())
        bytes += bytesOf(c, encoder);
    return bytes;
}
