#include "core/master/map_file_index.h"

#include "core/text/codepage.h"

#include <QStringDecoder>
#include <limits>
#include <memory>

namespace {

// "│" in CP949.
constexpr unsigned char kSepLead = 0xA6;
constexpr unsigned char kSepTrail = 0xA2;

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The end of the line that starts at p.
const char* lineEnd(const char* p, const char* end) {
    while (p < end && !isLineBreak(*p))
        ++p;
    return p;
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

MapFileIndex::MapFileIndex(QByteArray bytes) : bytes_(std::move(bytes)) {
    const char* const begin = bytes_.constData();
    const char* const end = begin + bytes_.size();
    const char* p = begin;
    FieldSpans spans;
    int lineNo = 0;
    while (p < end) {
        const char* e = lineEnd(p, end);
        ++lineNo;
        if (p - begin > qsizetype(std::numeric_limits<quint32>::max())) {
            failure_ = QStringLiteral("the file is too large past line %1; loading stopped").arg(lineNo);
            break;
        }
        if (!splitLine(p, e, spans)) {
            failure_ = QStringLiteral("line %1 has fewer than nine fields; loading stopped").arg(lineNo);
            break;
        }
        starts_.push_back(quint32(p - begin));
        // Three fields and the two separators between them.
        const auto bytesOf = [&](int from, int to) {
            return spans[std::size_t(to)].second - spans[std::size_t(from)].first - 4;
        };
        searchedBytes_[kDongSearch] += bytesOf(2, 4);
        searchedBytes_[kRoadSearch] += bytesOf(4, 6);
        p = e + 1;
        if (e < end && *e == '\r' && p < end && *p == '\n')
            ++p; // CR LF is one line end
    }
    starts_.shrink_to_fit();
}

QByteArrayView MapFileIndex::lineBytes(int line) const {
    if (line < 0 || line >= lineCount())
        return {};
    const char* const end = bytes_.constData() + bytes_.size();
    const char* start = bytes_.constData() + starts_[std::size_t(line)];
    return QByteArrayView(start, lineEnd(start, end));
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
