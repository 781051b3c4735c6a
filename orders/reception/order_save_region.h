#pragma once
// The save of the order: accept, wait, question and update.
#include "orders/reception/order_region.h"
#include <QString>

class OrderSaveRegion : public OrderRegion {
public:
    using OrderRegion::OrderRegion;
    void btnCmdJoinClick();     // 접수(F9)
    void btnCmdWaitClick();     // 대기(F10)
    void btnCmdQuestionClick(); // 문의(F12)
    // Saves the window's order as a new order (the accept buttons and 배달요청후복사).
    void proc_OrderAccept();
    // mode "UPDATE" saves a loaded order again.
    void saveOrder(const QString& mode);
};
