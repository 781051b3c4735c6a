#include "orders/reception/order_kind_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderKindRegion::switchKind() {
    // Every kind keeps the layout of the form until the per-kind values are laid out.
}

void OrderKindRegion::proc_TotalsRefresh() {
    // The totals panel has no computed fields yet.
}
