#include "orders/reception/order_fees_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderFeesRegion::proc_DistanceCharge() {
    // The distance and fee look-up is not made yet.
}

void OrderFeesRegion::cboBranchClick() {
    // The fee requests are not made yet.
}
