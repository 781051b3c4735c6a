#pragma once
// The goods: search, the order goods grid and the goods total.
#include "orders/reception/order_region.h"

#include <QString>

class OrderGoodsRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // Recomputes the goods total without moving the focus or the grid.
    void proc_GoodsTotalQuiet();
    // Searches the goods by name and store name.
    void proc_GoodsSearch(const QString& goods, const QString& store);
};
