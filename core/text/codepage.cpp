#include "core/text/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace cp949 {
namespace {

constexpr const char* kCodecName = "windows-949";

// Which characters of the basic plane have a CP949 form, worked out once: a character
// has one when it comes back unchanged from the code page.
const std::vector<bool>& encodableTable() {
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
        QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const QChar c(static_cast<char16_t>(u));
            const QByteArray bytes = enc(QStringView(&c, 1));
            const bool failed = enc.hasError();
            enc.resetState();
            if (failed || bytes.isEmpty())
                continue;
            const QString back = dec(bytes);
            dec.resetState();
            t[u] = back.size() == 1 && back.at(0) == c;
        }
        return t;
    }();
    return table;
}

bool surelyRepresentable(const QString& text) {
    const std::vector<bool>& table = encodableTable();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (!table[u])
            return false;
    }
    return true;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QByteArray encodeChar(QStringEncoder& enc, QStringView ch) {
    QByteArray out = enc(ch);
    if (enc.hasError() || out.isEmpty()) {
        enc.resetState();
        return QByteArray("?");
    }
    return out;
}

} // namespace

QByteArray encode(const QString& text) {
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray whole = enc(text);
    if (!enc.hasError())
        return whole;
    // Slow path: one character at a time so that only the unmappable ones become '?'.
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one(kCodecName, QStringConverter::Flag::Stateless);
        out += encodeChar(one, QStringView(text).mid(i, len));
        i += len - 1;
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
    return dec(bytes);
}

QString representable(const QString& text) {
    if (surelyRepresentable(text))
        return text;
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray whole = enc(text);
    if (!enc.hasError())
        return text;
    return decode(encode(text));
}

int byteCount(const QString& text) { return int(encode(text).size()); }

QString cutToBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0)
        return QString();
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        int bytes = int(encode(text.mid(i, len)).size());
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        i += len;
    }
    return text.left(i);
}

} // namespace cp949
