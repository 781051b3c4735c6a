#pragma once
// The customer: lookup by telephone number and the customer popup's reset.
#include "orders/reception/order_region.h"

class OrderCustomerRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    // Enter in cxtCuTel looks the customer up by its number.
    void cxtCuTelKeyPress(int key);
    // Empties the slot's customer popup.
    void customerPopupReset();
};
