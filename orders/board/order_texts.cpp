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

OrderTexts OrderTexts::fromRow(QByteArrayView row) {
    // Starts gathered first: a row has about a hundred fields, so the table is sized once.
    Count starts[256];
    std::vector<Count> more;
    Count count = 0;
    for (qsizetype start = 0;;) {
        if (count < 256)
            starts[count] = Count(start);
        else
            more.push_back(Count(start));
        ++count;
        const qsizetype end = rowFieldEnd(row, start);
        if (end == row.size())
            break;
        start = end + kRowSeparatorBytes;
    }
    OrderTexts t;
    const qsizetype head = qsizetype(sizeof(Count)) * (1 + count);
    t.bytes_.resize(head + row.size());
    char* out = t.bytes_.data();
    writeCount(out, count);
    for (Count i = 0; i < count; ++i)
        writeCount(out + sizeof(Count) * (1 + i), i < 256 ? starts[i] : more[i - 256]);
    if (!row.isEmpty())
        std::memcpy(out + head, row.data(), size_t(row.size()));
    t.separated_ = true;
    return t;
}

OrderTexts OrderTexts::fromTexts(const QStringList& texts) {
    QByteArray payload;
    std::vector<Count> starts;
    starts.reserve(size_t(texts.size()));
    for (const QString& text : texts) {
        starts.push_back(Count(payload.size()));
        payload += text.toUtf8();
    }
    OrderTexts t;
    const qsizetype head = qsizetype(sizeof(Count)) * (1 + qsizetype(starts.size()));
    t.bytes_.resize(head + payload.size());
    char* out = t.bytes_.data();
    writeCount(out, Count(starts.size()));
    for (size_t i = 0; i < starts.size(); ++i)
        writeCount(out + sizeof(Count) * (1 + i), starts[i]);
    if (!payload.isEmpty())
        std::memcpy(out + head, payload.constData(), size_t(payload.size()));
    return t;
}

int OrderTexts::size() const { return bytes_.isEmpty() ? 0 : int(readCount(bytes_.constData())); }

QByteArrayView OrderTexts::bytes(int n) const {
    const int count = size();
    if (n < 0 || n >= count)
        return QByteArrayView();
    const char* base = bytes_.constData();
    const qsizetype head = qsizetype(sizeof(Count)) * (1 + count);
    const qsizetype payload = bytes_.size() - head;
    const qsizetype start = readCount(base + sizeof(Count) * (1 + n));
    qsizetype end = payload;
    if (n + 1 < count)
        end = qsizetype(readCount(base + sizeof(Count) * (2 + n))) - (separated_ ? kRowSeparatorBytes : 0);
    return QByteArrayView(base + head + start, end - start);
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
    const qsizetype head = qsizetype(sizeof(Count)) * (1 + size());
    return QByteArrayView(bytes_.constData() + head, bytes_.size() - head) == row;
}
