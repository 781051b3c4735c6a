#include "core/text/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace cp949 {
namespace {

constexpr const char* kCodecName = "windows-949";

// Which characters of the basic plane have a CP949 form, worked out once by walking the code
// page's own byte sequences: a character has a form when a sequence decodes to it and it
// encodes back to that sequence. ICU's converter keeps reporting an error after the first
// sequence it cannot take, whatever resetState() says, so a failed one gets a fresh decoder.
const std::vector<bool>& encodableTable() {
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        for (char16_t u = 0; u < 0x80; ++u)
            t[u] = true;
        QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
        auto dec = std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless);
        const auto take = [&](const QByteArray& bytes) {
            const QString s = (*dec)(bytes);
            if (dec->hasError()) {
                dec = std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless);
                return;
            }
            if (s.size() != 1 || s.at(0).isSurrogate() || s.at(0) == QChar::ReplacementCharacter)
                return;
            if (enc(s) == bytes && !enc.hasError())
                t[s.at(0).unicode()] = true;
        };
        for (int single = 0x80; single <= 0xFF; ++single)
            take(QByteArray(1, char(single)));
        // Lead bytes 81..FE; trail bytes 41..5A, 61..7A, 81..FE.
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x41; trail <= 0xFE; ++trail) {
                if ((trail > 0x5A && trail < 0x61) || (trail > 0x7A && trail < 0x81))
                    continue;
                const char pair[2] = {char(lead), char(trail)};
                take(QByteArray(pair, 2));
            }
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

bool hasForm(QChar c) { return encodableTable()[c.unicode()]; }

bool utf8Representable(const char* utf8, qsizetype size) {
    // The table as plain words, read for every character of a page of tens of thousands.
    static const std::vector<quint64> bits = [] {
        const std::vector<bool>& table = encodableTable();
        std::vector<quint64> words(0x10000 / 64, 0);
        for (std::size_t u = 0; u < 0x10000; ++u)
            if (table[u])
                words[u / 64] |= quint64(1) << (u % 64);
        return words;
    }();
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = p + size;
    while (p < end) {
        // Runs of ASCII, the bulk of every reply page, eight bytes at a time; the bytes before
        // the first one that is not ASCII are passed over at once.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            word = qFromLittleEndian(word) & kHighBits;
            if (!word) {
                p += 8;
                continue;
            }
            p += qCountTrailingZeroBits(word) / 8;
        } else if (*p < 0x80) {
            ++p;
            continue;
        }
        // The field separator "│" stands between every two columns of a reply row.
        if (end - p >= 3 && p[0] == 0xE2 && p[1] == 0x94 && p[2] == 0x82) {
            p += 3;
            continue;
        }
        char32_t u = 0;
        if ((*p & 0xF0) == 0xE0 && end - p >= 3 && ((p[1] & 0xC0) | (p[2] & 0xC0) << 8) == 0x8080) {
            u = char32_t(*p & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | char32_t(p[2] & 0x3F);
            if (u < 0x800)
                return false;
            p += 3;
        } else if ((*p & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            u = char32_t(*p & 0x1F) << 6 | char32_t(p[1] & 0x3F);
            if (u < 0x80)
                return false;
            p += 2;
        } else {
            // Outside the basic plane (no CP949 form there) or not UTF-8 at all.
            return false;
        }
        if (!(bits[u / 64] >> (u % 64) & 1))
            return false;
    }
    return true;
}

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
