#include "orders/board/order_texts.h"

#include <cstring>
#include <vector>

namespace {

using Count = quint32;

Count readCount(const char* at) {
    Count n;
    std::memcpy(&n, at, sizeof n);
    return n;
}

void writeCount(char* at, Count n) { std::memcpy(at, &n, sizeof n); }

} // namespace

qsizetype rowFieldEnd(QByteArrayView row, qsizetype from) {
    const char* const data = row.data();
    const qsizetype size = row.size();
    // The separator's first byte starts no Hangul syllable, so the search seldom stops where
    // the separator is not.
    while (from < size) {
        const void* lead = std::memchr(data + from, kRowSeparator[0], size_t(size - from));
        if (!lead)
            return size;
        const qsizetype at = static_cast<const char*>(lead) - data;
        if (at + 2 < size && data[at + 1] == kRowSeparator[1] && data[at + 2] == kRowSeparator[2])
            return at;
        from = at + 1;
    }
    return size;
}

namespace {

// The header: the field count, its top bit set when the starts take four bytes each (a
// payload past 64 KB); otherwise two.
constexpr Count kWide = 0x80000000u;

OrderTexts::Layout layoutOf(Count count, qsizetype payload) {
    const bool wide = payload > 0xFFFF;
    return {count, wide, qsizetype(sizeof(Count)) + qsizetype(count) * (wide ? 4 : 2)};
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
    const Count count = word & ~kWide;
    const bool wide = (word & kWide) != 0;
    return {count, wide, qsizetype(sizeof(Count)) + qsizetype(count) * (wide ? 4 : 2)};
}

qsizetype OrderTexts::startOf(const Layout& l, int n) const {
    const char* at = bytes_.constData() + sizeof(Count) + size_t(n) * (l.wide ? 4 : 2);
    if (l.wide)
        return qsizetype(readCount(at));
    quint16 s;
    std::memcpy(&s, at, 2);
    return qsizetype(s);
}

OrderTexts OrderTexts::packed(const std::vector<Count>& starts, QByteArrayView payload, bool separated) {
    OrderTexts t;
    const Layout l = layoutOf(Count(starts.size()), payload.size());
    t.bytes_.resize(l.head + payload.size());
    char* out = t.bytes_.data();
    writeCount(out, l.count | (l.wide ? kWide : 0));
    for (size_t i = 0; i < starts.size(); ++i)
        writeStart(out, l, Count(i), starts[i]);
    if (!payload.isEmpty())
        std::memcpy(out + l.head, payload.data(), size_t(payload.size()));
    t.separated_ = separated;
    return t;
}

OrderTexts OrderTexts::fromRow(QByteArrayView row) {
    thread_local std::vector<Count> starts;
    starts.clear();
    for (qsizetype start = 0;;) {
        starts.push_back(Count(start));
        const qsizetype end = rowFieldEnd(row, start);
        if (end == row.size())
            break;
        start = end + kRowSeparatorBytes;
    }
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

int OrderTexts::size() const { return bytes_.isEmpty() ? 0 : int(layout().count); }

QByteArrayView OrderTexts::bytes(int n) const {
    if (bytes_.isEmpty())
        return QByteArrayView();
    const Layout l = layout();
    if (n < 0 || n >= int(l.count))
        return QByteArrayView();
    const qsizetype payload = bytes_.size() - l.head;
    const qsizetype start = startOf(l, n);
    qsizetype end = payload;
    if (n + 1 < int(l.count))
        end = startOf(l, n + 1) - (separated_ ? kRowSeparatorBytes : 0);
    return QByteArrayView(bytes_.constData() + l.head + start, end - start);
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
    const qsizetype head = layout().head;
    return QByteArrayView(bytes_.constData() + head, bytes_.size() - head) == row;
}
