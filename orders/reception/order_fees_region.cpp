#include "orders/reception/order_fees_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderFeesRegion::cboBranchClick() {
    // The fee requests are not made yet.
}
