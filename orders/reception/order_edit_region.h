#pragma once
// The edit of a saved order: its load under the server's lock and the lock's release.
#include "orders/reception/order_region.h"
#include <QString>

class OrderEditRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // mode "2" releases the lock of the loaded order.
    void Proc_ConfSlip_Select(const QString& mode);
};
