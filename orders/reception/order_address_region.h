#pragma once
// The destination address: the dong search over the map lists and its result.
#include "orders/reception/order_region.h"

class OrderAddressRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // Prepares the dong search when the dong edit is entered.
    void cxedDongEnter();
    // Closes the address search panel.
    void proc_AreaSearchClose();
};
