#include "orders/reception/order_save_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderSaveRegion::btnCmdJoinClick() {
    // The order save requests are not made yet.
}

void OrderSaveRegion::btnCmdWaitClick() {
    // The order save requests are not made yet.
}

void OrderSaveRegion::btnCmdQuestionClick() {
    // The order save requests are not made yet.
}

void OrderSaveRegion::proc_OrderAccept() {
    // The order save requests are not made yet.
}

void OrderSaveRegion::saveOrder(const QString& mode) {
    Q_UNUSED(mode); // the order save requests are not made yet
}
