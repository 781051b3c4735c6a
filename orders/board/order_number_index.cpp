/*
 * Finds orders by number in an open-addressed hash table with linear probing. A slot holds a hash
 * and an order but no text, so numberOf_ must go on returning the right number for an order while
 * it is in the index. Adding first calls growFor, then slotOf, then take, which keeps used_ and
 * removed_ in step with the slots.
 */
#include "orders/board/order_number_index.h"

#include "core/master/huge_pages.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>

OrderNumberIndex::OrderNumberIndex(std::function<const QString&(int order)> numberOf)
    : numberOf_(std::move(numberOf)), seed_(QHashSeed::globalSeed()) {}

quint32 OrderNumberIndex::hashOf(const QString& number) const {
    const size_t h = qHash(number, seed_);
    // Folds the upper half into the lower, so the 32 bits kept in a slot depend on the whole hash.
    return quint32(h ^ (quint64(h) >> 32));
}

qsizetype OrderNumberIndex::slotOf(const QString& number, quint32 hash, qsizetype* free) const {
    if (free)
        *free = -1;
    if (slots_.empty())
        return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& s = slots_[at];
        if (s.order == kEmpty) {
            if (free && *free < 0)
                *free = qsizetype(at);
            return -1;
        }
        // A removed slot can be reused, but the search goes on, since the number may still stand
        // further along.
        if (s.order == kRemoved) {
            if (free && *free < 0)
                *free = qsizetype(at);
        } else if (s.hash == hash && numberOf_(s.order) == number) {
            return qsizetype(at);
        }
    }
}

int OrderNumberIndex::find(const QString& number) const {
    const qsizetype at = slotOf(number, hashOf(number), nullptr);
    return at < 0 ? -1 : slots_[size_t(at)].order;
}

void OrderNumberIndex::take(qsizetype at, quint32 hash, int order) {
    Slot& s = slots_[size_t(at)];
    if (s.order == kRemoved)
        --removed_;
    s = {hash, order};
    ++used_;
}

std::pair<int, bool> OrderNumberIndex::findOrAdd(const QString& number, const std::function<int()>& make) {
    // Room comes first, because growing moves the slots and would make the position in free stale.
    growFor(used_ + 1);
    const quint32 hash = hashOf(number);
    qsizetype free = -1;
    if (const qsizetype at = slotOf(number, hash, &free); at >= 0)
        return {slots_[size_t(at)].order, false};
    // make() runs while free is held, so it must not change this index.
    const int order = make();
    take(free, hash, order);
    return {order, true};
}

void OrderNumberIndex::set(const QString& number, int order) {
    growFor(used_ + 1);
    const quint32 hash = hashOf(number);
    qsizetype free = -1;
    if (const qsizetype at = slotOf(number, hash, &free); at >= 0)
        slots_[size_t(at)].order = order;
    else
        take(free, hash, order);
}

void OrderNumberIndex::remove(const QString& number) {
    const qsizetype at = slotOf(number, hashOf(number), nullptr);
    if (at < 0)
        return;
    // Marked removed, not empty: an empty slot would end the search for numbers that were placed
    // beyond it.
    slots_[size_t(at)].order = kRemoved;
    --used_;
    ++removed_;
}

void OrderNumberIndex::reserve(int numbers) { growFor(numbers); }

// Taken and removed slots together stay at most half of all, so that every search meets an
// empty slot soon; growing (or clearing the removed ones) enters the numbers again by their
// kept hashes.
void OrderNumberIndex::growFor(qsizetype numbers) {
    if (qsizetype(slots_.size()) >= 2 * (numbers + removed_) && !slots_.empty())
        return;
    // With 16 slots, a ninth number needs 18 and gives 32. With 5 numbers and 4 removed, 16 is
    // below 18 too, but the size stays 16 and just the removed slots are cleared.
    const size_t size = std::bit_ceil(size_t(std::max<qsizetype>(16, 2 * numbers)));
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>();
    reserveBacked(slots_, std::max(size, old.size()));
    slots_.assign(std::max(size, old.size()), Slot());
    removed_ = 0;
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.order < 0)
            continue;
        size_t at = s.hash & mask;
        while (slots_[at].order != kEmpty)
            at = (at + 1) & mask;
        slots_[at] = s;
    }
}
