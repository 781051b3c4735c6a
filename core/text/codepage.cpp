#include "core/text/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>
#include <QtEndian>

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VELMOR_AVX2_PASS 1
#endif
#include <memory>
#include <vector>

namespace cp949 {
namespace {

constexpr const char* kCodecName = "windows-949";

// The code page's own byte sequences: single bytes 80..FF, then lead bytes 81..FE with trail
// bytes 41..5A, 61..7A, 81..FE.
template <class Visit>
void forEachSequence(Visit visit) {
    for (int single = 0x80; single <= 0xFF; ++single) {
        const char one[1] = {char(single)};
        visit(QByteArrayView(one, 1));
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            if ((trail > 0x5A && trail < 0x61) || (trail > 0x7A && trail < 0x81))
                continue;
            const char pair[2] = {char(lead), char(trail)};
            visit(QByteArrayView(pair, 2));
        }
    }
}

// The lines of a text that ends with a line feed, without their line feeds.
template <class View>
std::vector<View> linesOf(View text) {
    std::vector<View> lines;
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            lines.push_back(text.sliced(from, at - from));
            from = at + 1;
        }
    }
    return lines;
}

bool oneCharacter(QStringView s) {
    return s.size() == 1 && !s.at(0).isSurrogate() && s.at(0) != QChar::ReplacementCharacter;
}

// Walks the sequences one converter call each. ICU's converter keeps reporting an error after
// the first sequence it cannot take, whatever resetState() says, so a failed one gets a fresh
// decoder.
void markOneByOne(std::vector<bool>& t) {
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    auto dec = std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless);
    forEachSequence([&](QByteArrayView bytes) {
        const QString s = (*dec)(bytes);
        if (dec->hasError()) {
            dec = std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless);
            return;
        }
        if (oneCharacter(s) && QByteArray(enc(s)) == bytes && !enc.hasError())
            t[s.at(0).unicode()] = true;
    });
}

// The same in one decoding and one encoding of all the sequences, each followed by a line feed
// (no byte of a sequence, whole or refused, is one, so each line holds what one sequence gave):
// some twenty thousand converter calls cost a start a few milliseconds. False, nothing marked,
// when the lines do not come back one a sequence.
bool markAtOnce(std::vector<bool>& t) {
    QByteArray all;
    all.reserve(3 * 24000);
    forEachSequence([&](QByteArrayView bytes) {
        all.append(bytes);
        all.append('\n');
    });
    QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
    const QString decoded = dec(all);
    const std::vector<QStringView> lines = linesOf(QStringView(decoded));
    qsizetype count = 0;
    forEachSequence([&](QByteArrayView) { ++count; });
    if (qsizetype(lines.size()) != count)
        return false;
    // Each character that one sequence gave, encoded back, line by line.
    QString candidates;
    candidates.reserve(2 * count);
    for (const QStringView line : lines) {
        if (oneCharacter(line))
            candidates.append(line);
        candidates.append(u'\n');
    }
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray encoded = enc(candidates);
    const std::vector<QByteArrayView> back = linesOf(QByteArrayView(encoded));
    if (qsizetype(back.size()) != count)
        return false;
    std::size_t i = 0;
    forEachSequence([&](QByteArrayView bytes) {
        if (oneCharacter(lines[i]) && back[i] == bytes)
            t[lines[i].at(0).unicode()] = true;
        ++i;
    });
    return true;
}

// Which characters of the basic plane have a CP949 form, worked out once from the code page's
// own byte sequences: a character has a form when a sequence decodes to it and it encodes back
// to that sequence.
const std::vector<bool>& encodableTable() {
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        if (!markAtOnce(t)) {
            t.assign(0x10000, false);
            markOneByOne(t);
        }
        for (char16_t u = 0; u < 0x80; ++u)
            t[u] = true;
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

namespace {

// The table as plain words, read for every character of a page of tens of thousands.
const std::vector<quint64>& encodableBits() {
    static const std::vector<quint64> bits = [] {
        const std::vector<bool>& table = encodableTable();
        std::vector<quint64> words(0x10000 / 64, 0);
        for (std::size_t u = 0; u < 0x10000; ++u)
            if (table[u])
                words[u / 64] |= quint64(1) << (u % 64);
        return words;
    }();
    return bits;
}

// Whether the code page has every Hangul syllable (U+AC00..U+D7A3), as it does: then whole
// runs of syllables pass in blocks below instead of one character at a time.
bool everySyllableHasForm() {
    static const bool all = [] {
        const std::vector<bool>& table = encodableTable();
        for (char16_t u = 0xAC00; u <= 0xD7A3; ++u)
            if (!table[u])
                return false;
        return true;
    }();
    return all;
}

// The next character at p (not ASCII): true, with p past it, when it is well-formed UTF-8 of
// the basic plane with a CP949 form.
bool takeCharacter(const unsigned char*& p, const unsigned char* end, const std::vector<quint64>& bits) {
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
    return bits[u / 64] >> (u % 64) & 1;
}

#ifdef __SSE2__
// Passes over blocks of sixteen bytes whose bytes above 0x7F all belong to field separators or,
// with syllables, to Hangul syllables of U+AC00..U+D77F. Returns where the first other
// character starts, or the end of the last such block (past a character it began) when fewer
// than 18 bytes are left. The blocks follow one another at a fixed stride, so the next one is
// read while this one is still being judged; a character that runs past a block is carried
// into the next as bytes already accounted for.
const unsigned char* passBlocks(const unsigned char* p, const unsigned char* end, bool syllables) {
    const auto is = [](__m128i v, int byte) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(char(byte))); };
    const auto masked = [](__m128i v, int mask) { return _mm_and_si128(v, _mm_set1_epi8(char(mask))); };
    unsigned carried = 0;
    for (; end - p >= 18; p += 16) {
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        // "│" is E2 94 82.
        __m128i starts = _mm_and_si128(_mm_and_si128(is(b0, 0xE2), is(b1, 0x94)), is(b2, 0x82));
        if (syllables) {
            const __m128i cont1 = is(masked(b1, 0xC0), 0x80);
            const __m128i cont2 = is(masked(b2, 0xC0), 0x80);
            // EA B0..BF: U+AC00..U+AFFF; EB, EC: U+B000..U+CFFF; ED 80..9D: U+D000..U+D77F.
            const __m128i ea = _mm_and_si128(is(b0, 0xEA), is(masked(b1, 0xF0), 0xB0));
            const __m128i ebec = _mm_and_si128(_mm_or_si128(is(b0, 0xEB), is(b0, 0xEC)), cont1);
            const __m128i ed = _mm_andnot_si128(_mm_or_si128(is(b1, 0x9E), is(b1, 0x9F)),
                                                _mm_and_si128(is(b0, 0xED), is(masked(b1, 0xE0), 0x80)));
            starts = _mm_or_si128(starts, _mm_and_si128(_mm_or_si128(_mm_or_si128(ea, ebec), ed), cont2));
        }
        const unsigned begun = unsigned(_mm_movemask_epi8(starts));
        const unsigned covered = begun | begun << 1 | begun << 2 | carried;
        const unsigned odd = unsigned(_mm_movemask_epi8(b0)) & ~covered;
        if (odd)
            return p + qCountTrailingZeroBits(odd);
        carried = covered >> 16;
    }
    // The carried bytes are one or two, from the block's start.
    return p + (carried + 1) / 2;
}
#endif

#ifdef VELMOR_AVX2_PASS
// passBlocks thirty-two bytes at a time, on a processor that has AVX2 (a day's board reply is a
// hundred megabytes checked on the way in): the same tests on twice the bytes a step.
__attribute__((target("avx2"))) __m256i bytesAre(__m256i v, int byte) {
    return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(byte)));
}

__attribute__((target("avx2"))) __m256i maskedAre(__m256i v, int mask, int byte) {
    return bytesAre(_mm256_and_si256(v, _mm256_set1_epi8(char(mask))), byte);
}

__attribute__((target("avx2"))) const unsigned char* passWideBlocks(const unsigned char* p, const unsigned char* end,
                                                                   bool syllables) {
    quint64 carried = 0;
    for (; end - p >= 34; p += 32) {
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
        const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
        __m256i starts = _mm256_and_si256(_mm256_and_si256(bytesAre(b0, 0xE2), bytesAre(b1, 0x94)), bytesAre(b2, 0x82));
        if (syllables) {
            const __m256i cont1 = maskedAre(b1, 0xC0, 0x80);
            const __m256i cont2 = maskedAre(b2, 0xC0, 0x80);
            const __m256i ea = _mm256_and_si256(bytesAre(b0, 0xEA), maskedAre(b1, 0xF0, 0xB0));
            const __m256i ebec = _mm256_and_si256(_mm256_or_si256(bytesAre(b0, 0xEB), bytesAre(b0, 0xEC)), cont1);
            const __m256i ed = _mm256_andnot_si256(_mm256_or_si256(bytesAre(b1, 0x9E), bytesAre(b1, 0x9F)),
                                                   _mm256_and_si256(bytesAre(b0, 0xED), maskedAre(b1, 0xE0, 0x80)));
            starts = _mm256_or_si256(starts,
                                     _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(ea, ebec), ed), cont2));
        }
        const quint64 begun = quint32(_mm256_movemask_epi8(starts));
        const quint64 covered = begun | begun << 1 | begun << 2 | carried;
        const quint32 odd = quint32(_mm256_movemask_epi8(b0)) & ~quint32(covered);
        if (odd)
            return p + qCountTrailingZeroBits(odd);
        carried = covered >> 32;
    }
    return p + (carried + 1) / 2;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

bool utf8Representable(const char* utf8, qsizetype size) {
    const std::vector<quint64>& bits = encodableBits();
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = p + size;
#ifdef __SSE2__
    const bool syllables = everySyllableHasForm();
#endif
    while (p < end) {
#ifdef __SSE2__
        // Blocks of ASCII, field separators and syllables, the bulk of every reply page, sixteen
        // bytes at a time; a block that holds another character leaves p on it.
        if (end - p >= 18) {
#ifdef VELMOR_AVX2_PASS
            p = end - p >= 34 && hasAvx2() ? passWideBlocks(p, end, syllables) : passBlocks(p, end, syllables);
#else
            p = passBlocks(p, end, syllables);
#endif
            if (p == end || *p < 0x80)
                continue;
        } else
#endif
        // Runs of ASCII eight bytes at a time; the bytes before the first one that is not
        // ASCII are passed over at once.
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
        if (!takeCharacter(p, end, bits))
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
