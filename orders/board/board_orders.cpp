/*
 * Keeps orders in reusable slots of one vector, named by position, with an index from order number
 * to slot.
 */
#include "orders/board/board_orders.h"

#include "core/master/huge_pages.h"

#include <algorithm>

BoardOrders::BoardOrders() : index_([this](int order) -> const QString& { return orders_[size_t(order)].orderNo; }) {}

// An order of that number, not yet found by it.
int BoardOrders::make(const QString& number) {
    int at;
    if (!free_.empty()) {
        at = free_.back();
        free_.pop_back();
        orders_[size_t(at)] = BoardOrder();
    } else {
        at = int(orders_.size());
        orders_.emplace_back();
    }
    // The index reads numbers back out of the slots, so this is set before the order is indexed.
    orders_[size_t(at)].orderNo = number;
    return at;
}

int BoardOrders::add(const QString& number) {
    const int at = make(number);
    index(at);
    return at;
}

int BoardOrders::findOrAdd(const QString& number) {
    const int at = index_.findOrAdd(number, [this, &number] { return make(number); }).first;
    orders_[size_t(at)].indexed = true;
    return at;
}

void BoardOrders::index(int order) {
    BoardOrder& o = orders_[size_t(order)];
    // An earlier order of the same number keeps its slot but is no longer found by number.
    if (const int was = index_.find(o.orderNo); was >= 0)
        orders_[size_t(was)].indexed = false;
    index_.set(o.orderNo, order);
    o.indexed = true;
}

void BoardOrders::dropUnused(int order) {
    BoardOrder& o = orders_[size_t(order)];
    if (o.inRaw || o.record >= 0)
        return;
    // A later order may have taken over the number, and its entry must stay. This comes before the
    // reset, which wipes the number the index reads.
    if (index_.find(o.orderNo) == order)
        index_.remove(o.orderNo);
    o = BoardOrder();
    free_.push_back(order);
}

void BoardOrders::reserve(int orders) {
    // A day's orders are entered one after another into fresh memory: backed at once.
    reserveBacked(orders_, size_t(std::max(orders, 0)));
    index_.reserve(orders);
}
