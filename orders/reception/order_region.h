#pragma once
// A region of the order window (customer, kind and totals, address, fees, goods, save,
// edit). A region works on the window's controls and on the order record; it never calls
// another region, it asks the window's frame instead.
class OrderRecord;
class TfrmJON01;

class OrderRegion {
public:
    OrderRegion(TfrmJON01& window, OrderRecord& record) : window_(window), record_(record) {}
    OrderRegion(const OrderRegion&) = delete;
    OrderRegion& operator=(const OrderRegion&) = delete;

protected:
    TfrmJON01& window_;
    OrderRecord& record_;
};
