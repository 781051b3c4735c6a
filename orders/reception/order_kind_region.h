#pragma once
// The service kind with its per-kind layout, and the totals of the order.
#include "orders/reception/order_region.h"

class OrderKindRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // Lays the window out for the kind of the checked radio.
    void switchKind();
    // Recomputes the totals from the goods price and the fees.
    void proc_TotalsRefresh();
};
