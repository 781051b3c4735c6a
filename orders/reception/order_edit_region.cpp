#include "orders/reception/order_edit_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderEditRegion::Proc_ConfSlip_Select(const QString& mode) {
    Q_UNUSED(mode); // no order is loaded under the lock yet, so there is nothing to release
}
