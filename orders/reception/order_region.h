#pragma once
// A region of the order window that is not yet a widget of its own (customer, kind,
// address, goods, save, edit). A region binds the controls of its panel to the order draft,
// which is the order's truth; it never calls another region, it asks the window's frame
// instead.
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
