#include "orders/reception/order_address_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderAddressRegion::cxedDongEnter() {
    // The dong search needs the map lists, which this window does not load yet.
}

void OrderAddressRegion::proc_AreaSearchClose() {
    window_.pnlAreaSearch->hide();
}
