#include "core/master/map_file_index.h"

#include "core/text/codepage.h"

#include <QFile>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <unistd.h>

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

// The lines of one run of the file's bytes, found as its bytes arrive. A line start is the
// byte after a LF, or after a CR that no LF follows: a run takes its first line from just past
// its first LF, which is a line start whatever came before it, and stops at the first line whose
// end (and the byte after a CR) it has not got. joinPieces finds the lines between the runs.
struct MapFileIndex::Piece {
    enum class Stop { None, ShortLine, TooFar };

    qsizetype begin = 0;   // where its bytes start and end in the file
    qsizetype end = 0;
    qsizetype first = -1;  // its first line start; -1 until it has found one
    qsizetype next = -1;   // the start of the first line it has not taken
    qsizetype lookedAt = 0;
    qsizetype shortAt = -1; // where the file ended before the run did
    Stop stop = Stop::None; // why it stopped at `next`
    std::vector<quint32> starts;

    Piece(qsizetype from, qsizetype to) : begin(from), end(to), lookedAt(from) {
        if (from == 0)
            first = next = 0;
    }

    // Takes the lines whose ends are in the bytes up to `arrived` and that start before `until`.
    void take(const char* bytes, qsizetype arrived, qsizetype until = std::numeric_limits<qsizetype>::max()) {
        if (stop != Stop::None)
            return;
        if (first < 0) {
            const auto* lf = static_cast<const char*>(memchr(bytes + lookedAt, '\n', std::size_t(arrived - lookedAt)));
            lookedAt = arrived;
            if (!lf)
                return;
            first = next = lf - bytes + 1;
        }
        while (next < arrived && next < until) {
            const ScannedLine line = scanLine(bytes + next, bytes + arrived);
            const qsizetype lineEnd = line.end - bytes;
            // Its end not here yet, or a CR whose next byte decides where the next line starts.
            if (lineEnd >= arrived || (bytes[lineEnd] == '\r' && lineEnd + 1 >= arrived))
                return;
            if (next > qsizetype(std::numeric_limits<quint32>::max())) {
                stop = Stop::TooFar;
                return;
            }
            if (!line.nineFields) {
                stop = Stop::ShortLine;
                return;
            }
            starts.push_back(quint32(next));
            next = lineEnd + 1;
            if (bytes[lineEnd] == '\r' && bytes[next] == '\n')
                ++next; // CR LF is one line end
        }
    }
};

namespace {

// Runs of the file's bytes, each at least a huge page long, are looked through side by side:
// a thread costs far less to start than a huge page costs to zero and fill.
constexpr qsizetype kPieceBytes = qsizetype(kHugePageBytes);
constexpr int kMostPieces = 8;
// A run is read this much at a time, so that its lines are found while the bytes just read are
// still in the cache.
constexpr qsizetype kReadStep = 512 * 1024;

} // namespace

// `count` runs of [0, size), each but the last ending on a huge page of the buffer, so that no
// two threads fill one page.
std::vector<MapFileIndex::Piece> MapFileIndex::piecesOf(qsizetype size, int count) {
    std::vector<MapFileIndex::Piece> pieces;
    const qsizetype step = qMax<qsizetype>(1, size / qMax(1, count));
    qsizetype from = 0;
    for (int i = 0; i < count && from < size; ++i) {
        qsizetype to = i + 1 == count ? size : from + step;
        if (to - from >= qsizetype(kHugePageBytes))
            to = qsizetype(wholeHugePages(std::size_t(to)));
        to = qMin(to, size);
        pieces.emplace_back(from, to);
        from = to;
    }
    if (pieces.empty())
        pieces.emplace_back(0, 0);
    return pieces;
}

MapFileIndex::MapFileIndex(QByteArray bytes, int pieces) : bytes_(std::move(bytes)) {
    std::vector<Piece> runs = piecesOf(bytes_.size(), pieces);
    for (Piece& piece : runs)
        piece.take(bytes_.constData(), piece.end);
    joinPieces(runs);
}

MapFileIndex::MapFileIndex(HugePagesBuffer buffer, qsizetype size)
    : owned_(std::move(buffer)), bytes_(QByteArray::fromRawData(owned_.get(), size)) {}

std::shared_ptr<const MapFileIndex> MapFileIndex::readFile(const QString& path, int pieces) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    const qsizetype size = qMax<qint64>(f.size(), 0);
    // A file of tens of megabytes read into fresh memory pays mostly for the memory's page
    // faults, not for the reading: huge pages keep them few, and each thread faults in the pages
    // of its own run.
    HugePagesBuffer buffer = allocateHugePages(wholeHugePages(std::size_t(size)));
    if (!buffer)
        throw std::bad_alloc();
    if (pieces <= 0)
        pieces = int(qBound(qsizetype(1), size / kPieceBytes, qsizetype(qMin(kMostPieces, QThread::idealThreadCount()))));
    std::vector<Piece> runs = piecesOf(size, pieces);
    const int fd = f.handle();
    char* const bytes = buffer.get();
    const auto readRun = [fd, bytes](Piece& piece) {
        piece.starts.reserve(std::size_t((piece.end - piece.begin) / 40 + 1));
        for (qsizetype at = piece.begin; at < piece.end;) {
            const ssize_t n = ::pread(fd, bytes + at, std::size_t(qMin(kReadStep, piece.end - at)), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                piece.shortAt = at;
                return;
            }
            at += qsizetype(n);
            piece.take(bytes, at);
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        try {
            helpers.emplace_back(readRun, std::ref(runs[i]));
        } catch (const std::system_error&) {
            readRun(runs[i]); // no thread to be had: read here
        }
    }
    readRun(runs.front());
    for (std::thread& t : helpers)
        t.join();
    // Shorter than it was a moment ago: what was read up to there is the file.
    for (const Piece& piece : runs)
        if (piece.shortAt >= 0) {
            const qsizetype got = piece.shortAt;
            auto cut = std::shared_ptr<MapFileIndex>(new MapFileIndex(std::move(buffer), got));
            std::vector<Piece> whole = piecesOf(got, 1);
            whole.front().take(bytes, got);
            cut->joinPieces(whole);
            return cut;
        }
    auto file = std::shared_ptr<MapFileIndex>(new MapFileIndex(std::move(buffer), size));
    file->joinPieces(runs);
    return file;
}

// The runs' lines one after another, with the lines between two runs (the one each run could
// not end, and any before the next run's first) found here, as are the lines after the last.
// A line is only checked for its nine fields; it is cut into them when something reads a field
// or a search needs its text.
void MapFileIndex::joinPieces(std::vector<Piece>& pieces) {
    const char* const bytes = bytes_.constData();
    const qsizetype size = bytes_.size();
    std::size_t found = 0;
    for (const Piece& piece : pieces)
        found += piece.starts.size();
    starts_.reserve(found + pieces.size() + 1);
    Piece between(0, size);   // the lines between runs, found with every byte in hand
    between.first = between.next = 0;
    for (Piece& piece : pieces) {
        if (piece.first < 0)
            continue; // no LF in it: its lines are found with the next run's
        // Up to the run's first line, which is a line start as sure as the last one taken.
        between.starts.clear();
        between.take(bytes, size, piece.first);
        starts_.insert(starts_.end(), between.starts.begin(), between.starts.end());
        if (between.stop != Piece::Stop::None || between.next != piece.first)
            break;
        starts_.insert(starts_.end(), piece.starts.begin(), piece.starts.end());
        piece.starts = {};
        between.next = piece.next;
        between.stop = piece.stop;
        if (piece.stop != Piece::Stop::None)
            break;
    }
    // The lines after the last run's, the last one with or without its end.
    between.starts.clear();
    if (between.stop == Piece::Stop::None) {
        between.take(bytes, size);
        starts_.insert(starts_.end(), between.starts.begin(), between.starts.end());
        if (between.stop == Piece::Stop::None && between.next < size) {
            const ScannedLine last = scanLine(bytes + between.next, bytes + size);
            if (between.next > qsizetype(std::numeric_limits<quint32>::max()))
                between.stop = Piece::Stop::TooFar;
            else if (!last.nineFields)
                between.stop = Piece::Stop::ShortLine;
            else
                starts_.push_back(quint32(between.next));
        }
    }
    const int lineNo = lineCount() + 1;
    if (between.stop == Piece::Stop::TooFar)
        failure_ = QStringLiteral("the file is too large past line %1; loading stopped").arg(lineNo);
    else if (between.stop == Piece::Stop::ShortLine)
        failure_ = QStringLiteral("line %1 has fewer than nine fields; loading stopped").arg(lineNo);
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
