#include "core/master/map_file_index.h"

#include "core/text/codepage.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <QStringDecoder>
#include <emmintrin.h>
#include <limits>
#include <memory>
#include <new>

namespace {

// "│" in CP949.
constexpr unsigned char kSepLead = 0xA6;
constexpr unsigned char kSepTrail = 0xA2;

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The end of the line that starts at p: its first CR or LF. Neither byte is ever the second
// byte of a CP949 character, so a byte search finds it without walking the characters.
const char* lineEnd(const char* p, const char* end) {
    const auto* lf = static_cast<const char*>(memchr(p, '\n', std::size_t(end - p)));
    const char* e = lf ? lf : end;
    const auto* cr = static_cast<const char*>(memchr(p, '\r', std::size_t(e - p)));
    return cr ? cr : e;
}

struct ScannedLine {
    const char* end;   // its first CR or LF, or the end of the bytes
    bool nineFields;   // at least eight separators
};

// One line from p, looked at sixteen bytes at a time for its end, its separators' lead bytes
// and its pair bytes (0x81-0xFE). A line end is never part of a CP949 character. Any other
// byte always ends a character, so the pair bytes after it pair up from there: a separator's
// lead byte starts a character when an even number of pair bytes stands between it and the
// last place known to start one (the last other byte, or the end of the last separator);
// otherwise it is the second byte of a character.
ScannedLine scanLine(const char* p, const char* end) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i sep = _mm_set1_epi8(static_cast<char>(kSepLead));
    // As signed bytes the pair bytes are -127 .. -2.
    const __m128i belowPair = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i abovePair = _mm_set1_epi8(static_cast<char>(0xFF));
    const char* known = p;      // starts a character
    const char* single = p - 1; // the last byte before the block that is not a pair byte
    int found = 0;
    for (const char* block = p; block < end; block += 16) {
        __m128i bytes;
        if (end - block >= 16) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        } else {
            // The last bytes, padded with bytes that are neither line ends nor separators.
            alignas(16) char tail[16] = {};
            std::memcpy(tail, block, std::size_t(end - block));
            bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
        }
        const unsigned breaks =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        unsigned leads = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, sep)));
        const unsigned singles =
            ~unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(bytes, belowPair), _mm_cmplt_epi8(bytes, abovePair)))) &
            0xFFFFu;
        const char* lineEnd = breaks ? block + __builtin_ctz(breaks) : nullptr;
        const char* stop = lineEnd ? lineEnd : end;
        if (lineEnd)
            leads &= (1u << (lineEnd - block)) - 1;
        while (leads && found < kMapFileFields - 1) {
            const int at = __builtin_ctz(leads);
            const char* lead = block + at;
            leads &= leads - 1;
            if (lead < known || lead + 1 >= stop || static_cast<unsigned char>(lead[1]) != kSepTrail)
                continue;
            const unsigned before = singles & ((1u << at) - 1);
            const char* lastSingle = before ? block + (31 - __builtin_clz(before)) : single;
            const char* run = std::max(known, lastSingle + 1);
            if ((lead - run) % 2 != 0)
                continue;
            ++found;
            known = lead + 2;
        }
        if (lineEnd)
            return {lineEnd, found == kMapFileFields - 1};
        if (singles)
            single = block + (31 - __builtin_clz(singles));
    }
    return {end, found == kMapFileFields - 1};
}

// Cuts a line at its separators (whole characters only); false when it has fewer than nine
// fields.
bool splitLine(const char* begin, const char* end, MapFileIndex::FieldSpans& spans) {
    const char* fieldStart = begin;
    int n = 0;
    const char* p = begin;
    while (p < end) {
        const int len = cp949::charLength(p, end);
        if (len == 2 && static_cast<unsigned char>(p[0]) == kSepLead &&
            static_cast<unsigned char>(p[1]) == kSepTrail) {
            spans[std::size_t(n)] = {fieldStart - begin, p - begin};
            fieldStart = p + 2;
            if (++n == kMapFileFields)
                return true; // anything past the ninth field is not read
        }
        p += len;
    }
    if (n < kMapFileFields - 1)
        return false;
    spans[kMapFileFields - 1] = {fieldStart - begin, end - begin};
    return true;
}

} // namespace

QString cp949::decodeShort(QByteArrayView bytes) {
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes.data(), bytes.size());
    // A converter is costly to open; one that met a bad sequence is not trusted again.
    thread_local std::unique_ptr<QStringDecoder> decoder;
    if (!decoder || decoder->hasError())
        decoder = std::make_unique<QStringDecoder>("windows-949", QStringConverter::Flag::Stateless);
    return decoder->decode(bytes);
}

MapFileIndex::MapFileIndex(QByteArray bytes) : bytes_(std::move(bytes)) { indexLines(); }

MapFileIndex::MapFileIndex(HugePagesBuffer buffer, qsizetype size)
    : owned_(std::move(buffer)), bytes_(QByteArray::fromRawData(owned_.get(), size)) {
    indexLines();
}

std::shared_ptr<const MapFileIndex> MapFileIndex::readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    // A file of tens of megabytes read into fresh memory pays mostly for the memory's page
    // faults, not for the reading: huge pages keep them few.
    const qsizetype size = qMax<qint64>(f.size(), 0);
    HugePagesBuffer buffer = allocateHugePages(wholeHugePages(std::size_t(size)));
    if (!buffer)
        throw std::bad_alloc();
    // Zeroing the fresh memory costs as much as the reading: it is done on a thread of its
    // own, ahead of the reading.
    std::future<void> faulted = faultInAhead(buffer.get(), std::size_t(size));
    qsizetype got = 0;
    while (got < size) {
        const qint64 n = f.read(buffer.get() + got, size - got);
        if (n <= 0)
            break; // shorter than it was a moment ago: what was read is the file
        got += qsizetype(n);
    }
    faulted.wait();
    return std::shared_ptr<const MapFileIndex>(new MapFileIndex(std::move(buffer), got));
}

void MapFileIndex::indexLines() {
    const char* const begin = bytes_.constData();
    const char* const end = begin + bytes_.size();
    const char* p = begin;
    int lineNo = 0;
    // A line is only checked for its nine fields here; it is cut into them when something
    // reads a field or a search needs its text.
    // Room for a line every 40 bytes, never copied to fit: what no line used is never touched,
    // so it takes no memory.
    starts_.reserve(std::size_t(bytes_.size() / 40 + 1));
    while (p < end) {
        const ScannedLine line = scanLine(p, end);
        const char* e = line.end;
        ++lineNo;
        if (p - begin > qsizetype(std::numeric_limits<quint32>::max())) {
            failure_ = QStringLiteral("the file is too large past line %1; loading stopped").arg(lineNo);
            break;
        }
        if (!line.nineFields) {
            failure_ = QStringLiteral("line %1 has fewer than nine fields; loading stopped").arg(lineNo);
            break;
        }
        starts_.push_back(quint32(p - begin));
        p = e + 1;
        if (e < end && *e == '\r' && p < end && *p == '\n')
            ++p; // CR LF is one line end
    }
}

QByteArrayView MapFileIndex::lineBytes(int line) const {
    if (line < 0 || line >= lineCount())
        return {};
    const char* const begin = bytes_.constData();
    const char* start = begin + starts_[std::size_t(line)];
    if (line + 1 == lineCount())
        return QByteArrayView(start, lineEnd(start, begin + bytes_.size()));
    // The next line starts just past this one's break: CR LF, CR or LF.
    const char* end = begin + starts_[std::size_t(line) + 1] - 1;
    if (*end == '\n' && end > start && end[-1] == '\r')
        --end;
    return QByteArrayView(start, end);
}

MapFileIndex::FieldSpans MapFileIndex::fieldSpans(int line) const {
    FieldSpans spans{};
    const QByteArrayView l = lineBytes(line);
    splitLine(l.data(), l.data() + l.size(), spans);
    return spans;
}

QByteArrayView MapFileIndex::fieldBytes(int line, int field) const {
    if (field < 0 || field >= kMapFileFields)
        return {};
    const QByteArrayView l = lineBytes(line);
    const auto span = fieldSpans(line)[std::size_t(field)];
    return l.sliced(span.first, span.second - span.first);
}

QString MapFileIndex::lineText(int line) const { return cp949::decodeShort(lineBytes(line)); }

QString MapFileIndex::fieldText(int line, int field) const { return cp949::decodeShort(fieldBytes(line, field)); }
