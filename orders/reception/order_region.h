#pragma once
// A part of the order window's work that has no panel of its own: the service-kind switch
// and its layout, the save and the edit of a loaded order. It works on the order draft, which
// is the order's truth, and asks the region widgets through their operations and the window's
// frame; it touches no region's controls.
#include "orders/reception/order_draft.h"

class TfrmJON01;

class OrderRegion {
public:
    OrderRegion(TfrmJON01& window, OrderDraft& draft) : window_(window), draft_(draft), record_(draft.record) {}
    OrderRegion(const OrderRegion&) = delete;
    OrderRegion& operator=(const OrderRegion&) = delete;

protected:
    TfrmJON01& window_;
    OrderDraft& draft_;
    OrderRecord& record_;
};
