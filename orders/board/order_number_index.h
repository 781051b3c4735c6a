#pragma once
// The board's orders found by their order numbers. A day's first load enters a hundred thousand
// numbers: each slot keeps its number's hash beside its order, so a new number takes a free
// slot without its number being compared with those it passes, and only a slot of the same
// hash has its number compared (through the order's own, which the board keeps).
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class OrderNumberIndex {
public:
    // numberOf(order): the number of an order the index holds.
    explicit OrderNumberIndex(std::function<const QString&(int order)> numberOf);

    // The order the number finds; -1 when none.
    int find(const QString& number) const;
    // The order the number finds, and false; else make()'s order, which the number finds from
    // now on, and true.
    std::pair<int, bool> findOrAdd(const QString& number, const std::function<int()>& make);
    // The number finds this order from now on.
    void set(const QString& number, int order);
    void remove(const QString& number);
    // Room for that many numbers without growing.
    void reserve(int numbers);
    int size() const { return used_; }

private:
    static constexpr int kEmpty = -1;
    static constexpr int kRemoved = -2;
    struct Slot {
        quint32 hash = 0;
        int order = kEmpty;
    };
    quint32 hashOf(const QString& number) const;
    // The slot holding the number, else -1; `free` gets the first slot it could take.
    qsizetype slotOf(const QString& number, quint32 hash, qsizetype* free) const;
    void take(qsizetype at, quint32 hash, int order);
    void growFor(qsizetype numbers);

    std::function<const QString&(int)> numberOf_;
    std::vector<Slot> slots_;   // a power of two of them, at most half taken
    int used_ = 0;
    int removed_ = 0;
    size_t seed_;
};
