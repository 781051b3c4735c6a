#pragma once
// Distance and fees: the branch choice and what it costs to deliver.
#include "orders/reception/order_region.h"

class OrderFeesRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // A branch picked in cboBranch: its fees and its errand menu.
    void cboBranchClick();
    // The distance of the applied address and the fees that follow from it.
    void proc_DistanceCharge();
};
