#pragma once
// The board's orders, each in a slot of its own, found by their order numbers. A slot freed by
// an order the board forgets serves the next new one. A number can name two orders for a while
// (a record given twice); it finds the one indexed last.
#include "orders/board/order_number_index.h"
#include "orders/board/order_texts.h"
#include "orders/board/shown_keys.h"

#include <QString>
#include <vector>

struct BoardOrder {
    OrderTexts received;   // the row as last received
    OrderTexts shown;      // what its visible row shows: the received row once carried
    QString orderNo;
    int status = 1;        // of the received row
    int record = -1;       // its visible record, -1 when not shown
    // Lap generation at which its elapsed and goods times were last emptied.
    int elapsedFrom = 0;
    int goodsFrom = 0;
    ShownKeys keys;             // of what it shows
    ShownWith shownWith;
    bool inRaw = false;
    bool changed = false;       // received since the last fill carried it
    bool sharedCall = false;
    bool held = false;          // waiting to join the visible view
    bool indexed = false;       // the order its number finds
    bool shownAsColumns = false;   // shown holds the 117 column texts, not a reply row
};

class BoardOrders {
public:
    BoardOrders();
    BoardOrders(const BoardOrders&) = delete;
    BoardOrders& operator=(const BoardOrders&) = delete;

    BoardOrder& operator[](int order) { return orders_[size_t(order)]; }
    const BoardOrder& operator[](int order) const { return orders_[size_t(order)]; }
    // The order the number finds; -1 when none.
    int find(const QString& number) const { return index_.find(number); }
    // A new order of that number, which the number finds from now on.
    int add(const QString& number);
    // The order the number finds, else a new one that it finds from now on (a day's first load
    // looks each number up once: a new one takes the slot that look-up found free).
    int findOrAdd(const QString& number);
    // The order becomes the one its number finds; the one it found before is found no more.
    void index(int order);
    // An order neither in the raw nor in the visible view is forgotten: its number finds it no
    // more and its slot serves a new one.
    void dropUnused(int order);
    // Room for that many orders, so that a first load neither moves nor rehashes what it has
    // entered.
    void reserve(int orders);

private:
    int make(const QString& number);

    std::vector<BoardOrder> orders_;
    std::vector<int> free_;
    OrderNumberIndex index_;
};
