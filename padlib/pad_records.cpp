#include "padlib/pad_records.h"

#include "padlib/pad_text.h"

namespace zorvpad {

namespace {

constexpr int kEcHeadSize = 47;
constexpr int kFdItemsStart = 14;
constexpr int kFdItemHead = 5;    // letter and four digits of length
constexpr int kFdSignFields = 61; // up to the two BCD length bytes of the signature

// The block at the front of r: width length bytes read by BcdToInt (times factor), then that
// many bytes. False when the record ends before the block does.
bool takeBlock(QByteArray& r, int width, int factor, QByteArray* block, QByteArray* whole = nullptr) {
    if (r.size() < width)
        return false;
    const qsizetype size = qsizetype(factor) * BcdToInt(r.left(width));
    if (size > r.size() - width)
        return false;
    if (block)
        *block = r.mid(width, size);
    if (whole)
        *whole = r.left(width + size);
    r.remove(0, width + size);
    return true;
}

// Characters 2-5 of an item: the length of its body; 0 when not a number, -1 when negative.
int itemLength(const QByteArray& items) {
    bool ok = false;
    const int n = items.mid(1, 4).toInt(&ok);
    if (!ok)
        return 0;
    return n < 0 ? -1 : n;
}

} // namespace

EcRecord ParseEcRecord(const QByteArray& d) {
    EcRecord record;
    QByteArray r = d.mid(kEcHeadSize);
    if (!takeBlock(r, 2, 1, nullptr, &record.chipData))
        return record;
    record.hasChip = true;
    if (!takeBlock(r, 1, 9, nullptr))
        return record;
    QByteArray sign;
    if (!takeBlock(r, 2, 1, &sign))
        return record;
    record.hasSign = !sign.isEmpty();
    record.sign = sign;
    return record;
}

FdRecord ParseFdRecord(const QByteArray& t) {
    FdRecord record;
    if (!t.startsWith("IN0000"))
        return record;
    record.recognised = true;
    QByteArray items = t.mid(kFdItemsStart);
    while (items.size() >= 4) {
        const char letter = items[0];
        if (letter != 'C' && letter != 'M' && letter != 'S')
            break; // an item of unknown kind gives no length to skip it by
        const int n = itemLength(items);
        if (n < 0)
            break;
        if (letter == 'S') {
            if (items.size() < kFdSignFields)
                break;
            const int m = BcdToInt(items.mid(kFdSignFields - 2, 2));
            if (m > items.size() - kFdSignFields)
                break;
            record.signs.append({items.mid(7, 32), items.mid(39, 20), items.mid(kFdSignFields, m)});
        }
        if (n + kFdItemHead > items.size())
            break;
        items.remove(0, n + kFdItemHead);
    }
    return record;
}

} // namespace zorvpad
