#include "orders/board/order_texts.h"

#include "core/master/huge_pages.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace {

using Count = quint32;

Count readCount(const char* at) {
    Count n;
    std::memcpy(&n, at, sizeof n);
    return n;
}

void writeCount(char* at, Count n) { std::memcpy(at, &n, sizeof n); }

// Calls found(at) for each separator from `from` on, in order, until it returns true; returns
// where it stopped, or the row's size. Sixteen bytes a step: a day's first load splits a
// hundred fields of a few bytes each per order, and a library search costs more to start than
// such a field is long. The separator's first byte starts no Hangul syllable, so its other
// bytes are seldom tested.
template <typename Found>
qsizetype walkSeparators(QByteArrayView row, qsizetype from, Found&& found) {
    const auto* data = reinterpret_cast<const uchar*>(row.data());
    const qsizetype size = row.size();
    const auto separatorAt = [data, size](qsizetype at) {
        return at + 2 < size && data[at + 1] == uchar(kRowSeparator[1]) && data[at + 2] == uchar(kRowSeparator[2]);
    };
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i lead = _mm_set1_epi8(char(kRowSeparator[0]));
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        for (unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lead))); hits; hits &= hits - 1)
            if (const qsizetype hit = at + std::countr_zero(hits); separatorAt(hit) && found(hit))
                return hit;
    }
#endif
    for (; at + 2 < size; ++at)
        if (data[at] == uchar(kRowSeparator[0]) && separatorAt(at) && found(at))
            return at;
    return size;
}

} // namespace

qsizetype rowFieldEnd(QByteArrayView row, qsizetype from) {
    return walkSeparators(row, from, [](qsizetype) { return true; });
}

namespace {

// The header: the field count, its top bit set when the starts take four bytes each (a
// payload past 64 KB), otherwise two; its next bit set when only every kStride-th field's start
// is kept (a reply row, whose separators find the fields between: a day of orders holds a
// table of starts per order, and the full one would be a fifth of each).
constexpr Count kWide = 0x80000000u;
constexpr Count kSparse = 0x40000000u;
constexpr Count kStride = 8;

Count startsKept(Count count, bool sparse) { return sparse ? (count + kStride - 1) / kStride : count; }

OrderTexts::Layout layoutOf(Count count, qsizetype payload, bool sparse) {
    const bool wide = payload > 0xFFFF;
    return {count, wide, sparse, qsizetype(sizeof(Count)) + qsizetype(startsKept(count, sparse)) * (wide ? 4 : 2)};
}

void writeStart(char* out, const OrderTexts::Layout& l, Count i, Count start) {
    char* at = out + sizeof(Count) + size_t(i) * (l.wide ? 4 : 2);
    if (l.wide) {
        std::memcpy(at, &start, 4);
    } else {
        const quint16 s = quint16(start);
        std::memcpy(at, &s, 2);
    }
}

} // namespace

OrderTexts::Layout OrderTexts::layout() const {
    const Count word = readCount(bytes_.constData());
    const Count count = word & ~(kWide | kSparse);
    const bool wide = (word & kWide) != 0;
    const bool sparse = (word & kSparse) != 0;
    return {count, wide, sparse, qsizetype(sizeof(Count)) + qsizetype(startsKept(count, sparse)) * (wide ? 4 : 2)};
}

qsizetype OrderTexts::startOf(const Layout& l, int n) const {
    const char* at = bytes_.constData() + sizeof(Count) + size_t(n) * (l.wide ? 4 : 2);
    if (l.wide)
        return qsizetype(readCount(at));
    quint16 s;
    std::memcpy(&s, at, 2);
    return qsizetype(s);
}

namespace {

// The header and payload of one texts into `out`, which holds exactly l.head + payload's size.
void writePacked(char* out, const OrderTexts::Layout& l, const Count* starts, QByteArrayView payload) {
    writeCount(out, l.count | (l.wide ? kWide : 0) | (l.sparse ? kSparse : 0));
    const Count step = l.sparse ? kStride : 1;
    for (Count i = 0; i < l.count; i += step)
        writeStart(out, l, i / step, starts[i]);
    if (!payload.isEmpty())
        std::memcpy(out + l.head, payload.data(), size_t(payload.size()));
}

} // namespace

OrderTexts OrderTexts::packed(const std::vector<Count>& starts, QByteArrayView payload, bool separated) {
    OrderTexts t;
    const Layout l = layoutOf(Count(starts.size()), payload.size(), separated);
    // Exactly the size: a resize of an empty array rounds up to a power of two, which a day's
    // rows of about a kilobyte each would nearly double.
    t.bytes_ = QByteArray(l.head + payload.size(), Qt::Uninitialized);
    writePacked(t.bytes_.data(), l, starts.data(), payload);
    t.separated_ = separated;
    return t;
}

// Bytes of a block as an array of their own that shares the block's storage and count: the
// block is freed with the last of its slices. Nothing writes into a slice (a write to a shared
// array copies it first).
OrderTexts OrderTexts::sliceOf(const QByteArray& block, qsizetype from, qsizetype size) {
    OrderTexts t;
    t.bytes_ = block;
    QByteArray::DataPointer& d = t.bytes_.data_ptr();
    d.ptr += from;
    d.size = size;
    t.separated_ = true;
    return t;
}

namespace {

// The start of every field of a row, in one walk over its bytes: what rowFieldEnd would find
// field after field, without starting a search afresh for each field of a few bytes. A block's
// separators are told by all three of their bytes at once, so that every hit is a field's end:
// a day's first load finds a hundred of them an order.
void rowFieldStarts(QByteArrayView row, std::vector<Count>& starts) {
    starts.push_back(0);
    const auto* data = reinterpret_cast<const uchar*>(row.data());
    const qsizetype size = row.size();
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(kRowSeparator[0]);
    const __m128i second = _mm_set1_epi8(kRowSeparator[1]);
    const __m128i third = _mm_set1_epi8(kRowSeparator[2]);
    for (; at + 18 <= size; at += 16) {
        const auto* block = reinterpret_cast<const __m128i*>(data + at);
        const __m128i b0 = _mm_cmpeq_epi8(_mm_loadu_si128(block), first);
        const __m128i b1 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1)), second);
        const __m128i b2 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 2)), third);
        for (unsigned hits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(b0, b1), b2))); hits;
             hits &= hits - 1)
            starts.push_back(Count(at + std::countr_zero(hits) + kRowSeparatorBytes));
    }
#endif
    for (; at + 2 < size; ++at)
        if (data[at] == uchar(kRowSeparator[0]) && data[at + 1] == uchar(kRowSeparator[1]) &&
            data[at + 2] == uchar(kRowSeparator[2]))
            starts.push_back(Count(at + kRowSeparatorBytes));
}

} // namespace

OrderTexts OrderTexts::fromRow(QByteArrayView row) {
    thread_local std::vector<Count> starts;
    starts.clear();
    rowFieldStarts(row, starts);
    return packed(starts, row, true);
}

OrderTexts OrderTexts::fromTexts(const QStringList& texts) {
    QByteArray payload;
    std::vector<Count> starts;
    starts.reserve(size_t(texts.size()));
    for (const QString& text : texts) {
        starts.push_back(Count(payload.size()));
        payload += text.toUtf8();
    }
    return packed(starts, payload, false);
}

std::vector<OrderTexts> OrderTexts::fromRows(const std::vector<QByteArrayView>& rows) {
    // Every row's starts first, so that the block is made once at its size.
    thread_local std::vector<Count> starts;
    starts.clear();
    std::vector<size_t> firstStart;
    firstStart.reserve(rows.size() + 1);
    qsizetype total = 0;
    for (const QByteArrayView row : rows) {
        firstStart.push_back(starts.size());
        rowFieldStarts(row, starts);
        total += layoutOf(Count(starts.size() - firstStart.back()), row.size(), true).head + row.size();
    }
    firstStart.push_back(starts.size());
    std::vector<OrderTexts> texts;
    texts.reserve(rows.size());
    if (rows.empty())
        return texts;
    QByteArray block(total, Qt::Uninitialized);
    // Taken before the first slice shares the block: a write through it afterwards would copy.
    char* const out = block.data();
    // A day's first load writes a hundred megabytes of texts: a fault a page cost the worker
    // as much as the copy.
    backBeforeFilling(out, size_t(total));
    qsizetype at = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Layout l = layoutOf(Count(firstStart[i + 1] - firstStart[i]), rows[i].size(), true);
        writePacked(out + at, l, starts.data() + firstStart[i], rows[i]);
        texts.push_back(sliceOf(block, at, l.head + rows[i].size()));
        at += l.head + rows[i].size();
    }
    return texts;
}

int OrderTexts::size() const { return bytes_.isEmpty() ? 0 : int(layout().count); }

QByteArrayView OrderTexts::bytes(int n) const {
    if (bytes_.isEmpty())
        return QByteArrayView();
    const Layout l = layout();
    if (n < 0 || n >= int(l.count))
        return QByteArrayView();
    const QByteArrayView payload(bytes_.constData() + l.head, bytes_.size() - l.head);
    if (l.sparse) {
        // From the kept start before it, over the separators between in one walk: its start
        // after the one before it, its end at the next (the fill reads several fields of every
        // order of a day's first load).
        qsizetype start = startOf(l, n / int(kStride));
        int before = n % int(kStride);
        qsizetype end = payload.size();
        walkSeparators(payload, start, [&](qsizetype at) {
            if (before == 0) {
                end = at;
                return true;
            }
            --before;
            start = at + kRowSeparatorBytes;
            return false;
        });
        if (before > 0)
            start = payload.size();   // fewer fields than the count says: as an empty last one
        return payload.sliced(start, end - start);
    }
    const qsizetype start = startOf(l, n);
    qsizetype end = payload.size();
    if (n + 1 < int(l.count))
        end = startOf(l, n + 1) - (separated_ ? kRowSeparatorBytes : 0);
    return payload.sliced(start, end - start);
}

void OrderTexts::bytes(std::span<const int> ascending, std::span<QByteArrayView> out) const {
    Q_ASSERT(out.size() >= ascending.size());
    if (bytes_.isEmpty() || !layout().sparse) {
        for (size_t i = 0; i < ascending.size(); ++i)
            out[i] = bytes(ascending[i]);
        return;
    }
    const Layout l = layout();
    const QByteArrayView payload(bytes_.constData() + l.head, bytes_.size() - l.head);
    // The field whose start `start` holds; a field further on is walked to from there while no
    // kept start lies between.
    int at = -1;
    qsizetype start = 0;
    for (size_t i = 0; i < ascending.size(); ++i) {
        const int n = ascending[i];
        if (n < 0 || n >= int(l.count)) {
            out[i] = QByteArrayView();
            continue;
        }
        const int kept = n / int(kStride) * int(kStride);
        if (at < kept || at > n) {
            start = startOf(l, n / int(kStride));
            at = kept;
        }
        int before = n - at;
        qsizetype end = payload.size();
        walkSeparators(payload, start, [&](qsizetype sep) {
            if (before == 0) {
                end = sep;
                return true;
            }
            --before;
            start = sep + kRowSeparatorBytes;
            return false;
        });
        if (before > 0)
            start = payload.size();   // fewer fields than the count says, as bytes() reads it
        at = n;
        out[i] = payload.sliced(start, end - start);
    }
}

QStringList OrderTexts::texts() const {
    QStringList list;
    const int count = size();
    list.reserve(count);
    for (int n = 0; n < count; ++n)
        list.append(text(n));
    return list;
}

bool OrderTexts::isRow(QByteArrayView row) const {
    if (!separated_ || bytes_.isEmpty())
        return false;
    return rowBytes() == row;
}

QByteArrayView OrderTexts::rowBytes() const {
    if (!separated_ || bytes_.isEmpty())
        return QByteArrayView();
    const qsizetype head = layout().head;
    return QByteArrayView(bytes_.constData() + head, bytes_.size() - head);
}
