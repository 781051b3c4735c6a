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
    // mode "UPDATE" saves a loaded order again.
    void saveOrder(const QString& mode);
};
