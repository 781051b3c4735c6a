#include "orders/reception/order_customer_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderCustomerRegion::cxtCuTelKeyPress(int key) {
    Q_UNUSED(key); // the lookup needs the customer requests, which this window does not make yet
}

void OrderCustomerRegion::customerPopupReset() {
    // The popup shows no customer fields yet.
}
