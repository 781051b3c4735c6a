#pragma once
// The goods: search, the order goods grid and the goods total.
#include "orders/reception/order_region.h"

class OrderGoodsRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // Recomputes the goods total without moving the focus or the grid.
    void proc_GoodsTotalQuiet();
};
