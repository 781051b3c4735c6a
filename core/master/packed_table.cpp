#include "core/master/packed_table.h"

#include "core/files/daily_log.h"
#include "core/master/huge_pages.h"
#include "core/text/codepage.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The field separator "│" as UTF-8.
constexpr std::string_view kSepUtf8 = "\xE2\x94\x82";

} // namespace

// ---- Packed records ----

namespace packed {
namespace {

// Bytes the longest length takes (seven bits a byte).
constexpr std::size_t kMaxLengthBytes = (sizeof(std::size_t) * 8 + 6) / 7;

char* putLength(char* out, std::size_t n) {
    while (n >= 0x80) {
        *out++ = char(0x80 | (n & 0x7F));
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

std::size_t getLength(const char*& p) {
    std::size_t n = 0;
    int shift = 0;
    while (true) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
        shift += 7;
    }
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

std::string_view skipChars(std::string_view s, int chars) {
    std::size_t i = 0;
    for (int c = 0; c < chars && i < s.size(); ++c)
        i += utf8Length(static_cast<unsigned char>(s[i]));
    return s.substr(qMin(i, s.size()));
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

template <class Number>
Number parseNumber(std::string_view s, Number fallback) {
    // Nearly every number of a reply is a few plain digits, a weight with a decimal point at
    // most: read here exactly as below (the digits and the power of ten are both exact doubles,
    // so their quotient is the nearest double, as the full reading gives).
    if (!s.empty() && s.size() <= 9 && s.front() != '.' && s.back() != '.') {
        qint32 digits = 0;
        std::size_t i = 0;
        std::size_t point = s.size();
        for (; i < s.size(); ++i) {
            if (s[i] >= '0' && s[i] <= '9')
                digits = digits * 10 + (s[i] - '0');
            else if (s[i] == '.' && point == s.size() && std::is_floating_point_v<Number>)
                point = i;
            else
                break;
        }
        if (i == s.size()) {
            if (point == s.size())
                return Number(digits);
            static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
            return Number(double(digits) / kTens[s.size() - 1 - point]);
        }
    }
    s = trimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    Number value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return fallback;
    return value;
}

// The text of a field as kept: past its first characters, cut to its byte limit.
std::string_view keptText(std::string_view utf8, const FieldSpec& spec) {
    std::string_view s = spec.fromChar > 0 ? skipChars(utf8, spec.fromChar) : utf8;
    // UTF-8 never takes fewer bytes than CP949 for the same text: one within the limit fits.
    if (spec.maxBytes > 0 && s.size() > std::size_t(spec.maxBytes))
        s = cutToCp949Bytes(s, spec.maxBytes);
    return s;
}

// A field's text is a few bytes: copied in words here rather than by a library call each.
char* putBytes(char* out, std::string_view s) {
    const char* from = s.data();
    std::size_t n = s.size();
    for (; n >= 8; n -= 8, from += 8, out += 8)
        std::memcpy(out, from, 8);
    for (; n > 0; --n)
        *out++ = *from++;
    return out;
}

template <class Number>
char* putNumber(char* out, Number value) {
    std::memcpy(out, &value, sizeof(Number));
    return out + sizeof(Number);
}

// The most bytes a field written from value can take.
std::size_t fieldRoom(const FieldSpec& spec, std::string_view value) {
    return spec.kind == FieldSpec::Text ? kMaxLengthBytes + value.size() : sizeof(double);
}

char* putText(char* out, std::string_view utf8, const FieldSpec& spec) {
    const std::string_view s = keptText(utf8, spec);
    return putBytes(putLength(out, s.size()), s);
}

char* putField(char* out, const FieldSpec& spec, std::string_view value) {
    switch (spec.kind) {
    case FieldSpec::Text:
        return putText(out, value, spec);
    case FieldSpec::Integer:
        return putNumber<qint32>(out, parseNumber<qint32>(value, spec.fallback));
    case FieldSpec::Real:
        return putNumber<double>(out, parseNumber<double>(value, 0.0));
    }
    return out;
}

// The fields given by put(out) appended to out: written straight into room made for the most
// they can take, then cut to what they took (a record is packed a few hundred thousand times at
// the start; a growing append per field cost more than reading the reply row).
template <class Put>
void appendWritten(std::string& out, std::size_t room, Put put) {
    const std::size_t start = out.size();
    out.resize(start + room);
    char* const end = put(out.data() + start);
    out.resize(std::size_t(end - out.data()));
}

const char* skipField(const char* p, const FieldSpec& spec) {
    switch (spec.kind) {
    case FieldSpec::Text: {
        const std::size_t n = getLength(p);
        return p + n;
    }
    case FieldSpec::Integer:
        return p + sizeof(qint32);
    case FieldSpec::Real:
        return p + sizeof(double);
    }
    return p;
}

std::string replaced(const std::string& record, Layout layout, int field, const std::string& encoded) {
    const char* start = seek(record.data(), layout, field);
    const char* end = skipField(start, layout.fields[field]);
    const char* recordEnd = record.data() + recordSize(record.data(), layout);
    std::string out(record.data(), start);
    out += encoded;
    out.append(end, recordEnd);
    return out;
}

} // namespace

std::string_view cutToCp949Bytes(std::string_view utf8, int maxBytes) {
    // UTF-8 never takes fewer bytes than CP949 for the same text, so most texts fit as they are.
    if (utf8.size() <= std::size_t(qMax(0, maxBytes)))
        return utf8;
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return utf8.substr(0, std::size_t(qMax(0, maxBytes)));
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return utf8.substr(0, std::size_t(cp949::cutToBytes(text, maxBytes).toUtf8().size()));
}

void splitRow(std::string_view row, Columns& out) {
    out.clear();
    // Columns are a few bytes each: a plain pass beats a search call per column. The
    // separator's lead byte is never inside a character, so each one found that the
    // separator's other two bytes follow begins a separator.
    const char* p = row.data();
    const char* const end = p + row.size();
    const char* start = p;
    const auto cutAt = [&](const char* at) {
        out.emplace_back(start, std::size_t(at - start));
        start = at + 3;
    };
#ifdef __SSE2__
    // Sixteen bytes at a time: only the lead bytes in them are looked at.
    const __m128i lead = _mm_set1_epi8(kSepUtf8[0]);
    while (end - p >= 16 + 2) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        for (unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lead))); found;
             found &= found - 1) {
            const char* at = p + qCountTrailingZeroBits(found);
            if (at >= start && at[1] == kSepUtf8[1] && at[2] == kSepUtf8[2])
                cutAt(at);
        }
        p += 16;
    }
    p = qMax(p, start);
#endif
    while (end - p >= 3) {
        if (p[0] == kSepUtf8[0] && p[1] == kSepUtf8[1] && p[2] == kSepUtf8[2]) {
            cutAt(p);
            p += 3;
        } else {
            ++p;
        }
    }
    out.emplace_back(start, std::size_t(end - start));
}

void appendRecord(std::string& out, Layout layout, const Columns& cols, const int* columnOf) {
    const auto valueOf = [&](int i) {
        const int col = columnOf ? columnOf[i] : layout.fields[i].column;
        return col >= 0 && std::size_t(col) < cols.size() ? cols[std::size_t(col)] : std::string_view();
    };
    std::size_t room = 0;
    for (int i = 0; i < layout.count; ++i)
        room += fieldRoom(layout.fields[i], valueOf(i));
    appendWritten(out, room, [&](char* p) {
        for (int i = 0; i < layout.count; ++i)
            p = putField(p, layout.fields[i], valueOf(i));
        return p;
    });
}

void appendEmptyRecord(std::string& out, Layout layout) { appendRecord(out, layout, {}, nullptr); }

const char* seek(const char* record, Layout layout, int field) {
    const char* p = record;
    for (int i = 0; i < field; ++i)
        p = skipField(p, layout.fields[i]);
    return p;
}

std::string_view textBytes(const char* fieldStart) {
    const char* p = fieldStart;
    const std::size_t n = getLength(p);
    return {p, n};
}

QString text(const char* fieldStart) {
    const std::string_view s = textBytes(fieldStart);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

qint32 integer(const char* fieldStart) {
    qint32 v;
    std::memcpy(&v, fieldStart, sizeof v);
    return v;
}

double real(const char* fieldStart) {
    double v;
    std::memcpy(&v, fieldStart, sizeof v);
    return v;
}

QString fieldText(const char* record, Layout layout, int field) {
    const char* p = seek(record, layout, field);
    switch (layout.fields[field].kind) {
    case FieldSpec::Text:
        return text(p);
    case FieldSpec::Integer:
        return QString::number(integer(p));
    case FieldSpec::Real:
        return QString::number(real(p), 'g', 15);
    }
    return QString();
}

QString columnText(const char* record, Layout layout, int column) {
    QString out;
    for (int i = 0; i < layout.count; ++i)
        if (layout.fields[i].column == column)
            out += fieldText(record, layout, i);
    return out;
}

std::size_t recordSize(const char* record, Layout layout) {
    return std::size_t(seek(record, layout, layout.count) - record);
}

std::string withText(const std::string& record, Layout layout, int field, std::string_view utf8) {
    FieldSpec spec = layout.fields[field];
    spec.fromChar = 0;
    std::string encoded;
    appendWritten(encoded, kMaxLengthBytes + utf8.size(), [&](char* out) { return putText(out, utf8, spec); });
    return replaced(record, layout, field, encoded);
}

std::string withInteger(const std::string& record, Layout layout, int field, qint32 value) {
    std::string encoded;
    appendWritten(encoded, sizeof value, [&](char* out) { return putNumber(out, value); });
    return replaced(record, layout, field, encoded);
}

std::string withReal(const std::string& record, Layout layout, int field, double value) {
    std::string encoded;
    appendWritten(encoded, sizeof value, [&](char* out) { return putNumber(out, value); });
    return replaced(record, layout, field, encoded);
}

} // namespace packed

packed::Columns utf8Columns(const QStringList& columns, std::vector<QByteArray>& utf8) {
    utf8.clear();
    utf8.reserve(std::size_t(columns.size()));
    packed::Columns cols;
    cols.reserve(std::size_t(columns.size()));
    for (const QString& c : columns) {
        utf8.push_back(c.toUtf8());
        cols.emplace_back(utf8.back().constData(), std::size_t(utf8.back().size()));
    }
    return cols;
}

// ---- Tables ----

PackedRows::PackedRows(const char* name, int capacity, packed::Layout layout)
    : layout_(layout), name_(name), capacity_(capacity) {}

namespace {
// The first chunk suits the small tables; later ones double up to the largest, one huge
// page: a table of 200,000 rows is written once.
constexpr std::size_t kFirstChunk = 16 * 1024;
constexpr std::size_t kLargestChunk = kHugePageBytes;

char* allocateChunk(std::size_t size) { return allocateHugePages(size).release(); }
} // namespace

void PackedRows::ChunkFree::operator()(char* p) const { std::free(p); }

PackedRows::PackedRows(const PackedRows& other)
    : layout_(other.layout_), name_(other.name_), capacity_(other.capacity_) {
    *this = other;
}

PackedRows& PackedRows::operator=(const PackedRows& other) {
    if (this == &other)
        return *this;
    clear();
    layout_ = other.layout_;
    name_ = other.name_;
    capacity_ = other.capacity_;
    rows_.reserve(other.rows_.size());
    for (const char* row : other.rows_)
        rows_.push_back(store({row, packed::recordSize(row, layout_)}));
    overflowLogged_ = other.overflowLogged_;
    return *this;
}

void PackedRows::clear() {
    arena_.reset();
    borrowed_ = {};
    rows_ = decltype(rows_)();
    overflowLogged_ = false;
}

void PackedRows::reserveRows(int rows) { rows_.reserve(std::size_t(qBound(0, rows, capacity_))); }

void PackedRows::rowsComplete() {
    if (!arena_ || !arena_->spare)
        return;
    arena_->spareFaulted = {};
    arena_->spare.reset();
    arena_->bytes -= kLargestChunk;
}

const char* PackedRows::store(std::string_view record) {
    if (!arena_)
        arena_ = std::make_shared<Arena>();
    Arena& a = *arena_;
    if (record.size() > a.freeBytes) {
        std::size_t size = a.chunks.empty() ? kFirstChunk : qMin(kLargestChunk, 2 * a.bytes);
        size = qMax(size, record.size());
        if (a.spare && size <= kLargestChunk) {
            // Already counted in bytes.
            a.chunks.push_back(std::move(a.spare));
            size = kLargestChunk;
        } else {
            char* chunk = allocateChunk(size);
            if (!chunk)
                throw std::bad_alloc();
            a.chunks.emplace_back(chunk);
            a.bytes += size;
        }
        a.free = a.chunks.back().get();
        a.freeBytes = size;
        if (size == kLargestChunk)
            prepareSpare(a);
    }
    char* at = a.free;
    ++a.records;
    std::memcpy(at, record.data(), record.size());
    a.free += record.size();
    a.freeBytes -= record.size();
    return at;
}

void PackedRows::prepareSpare(Arena& a) const {
    // Rows still expected: those a download set room aside for (reserveRows), each the size
    // of the records written so far (rows taken from another table may be among them: then
    // a chunk too many is taken, and given back when the rows are complete).
    const std::size_t expected = rows_.capacity() - rows_.size();
    const std::size_t held = a.bytes - a.freeBytes;
    if (expected == 0 || a.records == 0 || expected * (held / a.records) <= a.freeBytes)
        return;
    char* spare = allocateChunk(kLargestChunk);
    if (!spare)
        return;
    // The last spare's pages are in long since: it was filled meanwhile.
    a.spareFaulted = faultInAhead(spare, kLargestChunk);
    a.spare.reset(spare);
    a.bytes += kLargestChunk;
}

bool PackedRows::rowRoomLeft() {
    if (!isFull())
        return true;
    // The original wrote past the end of its fixed arrays here.
    if (!overflowLogged_)
        WriteDailyLog(QStringLiteral("%1: more than %2 rows received, the rest is left out")
                          .arg(QLatin1String(name_))
                          .arg(capacity_));
    overflowLogged_ = true;
    return false;
}

bool PackedRows::appendBytes(std::string_view record) {
    if (!rowRoomLeft())
        return false;
    rows_.push_back(store(record));
    return true;
}

bool PackedRows::holds(const void* arena) const {
    // The arena taken from last is looked at first: rows mostly come from it again.
    if (!arena || arena == arena_.get() || (!borrowed_.empty() && borrowed_.back().get() == arena))
        return true;
    for (const std::shared_ptr<const Arena>& kept : borrowed_)
        if (kept.get() == arena)
            return true;
    return false;
}

bool PackedRows::appendRowOf(const PackedRows& owner, int row) {
    if (owner.layout_.fields != layout_.fields || !owner.rowFilled(row) || !rowRoomLeft())
        return false;
    // The row lies in the owner's arena or in one the owner borrowed itself: all are kept.
    if (!holds(owner.arena_.get()))
        borrowed_.push_back(owner.arena_);
    for (const std::shared_ptr<const Arena>& arena : owner.borrowed_)
        if (!holds(arena.get()))
            borrowed_.push_back(arena);
    rows_.push_back(owner.rowData(row));
    return true;
}

void PackedRows::replaceBytes(int row, std::string_view record) {
    if (!rowFilled(row))
        return;
    rows_[std::size_t(row)] = store(record);
}

std::string PackedRows::rowBytes(int row) const {
    const char* data = rowData(row);
    return std::string(data, packed::recordSize(data, layout_));
}
