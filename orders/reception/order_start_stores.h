#pragma once
// The start point's branch, store and store code combos (pnlStartAffiliate) and the side
// buttons 배달가능동 and 상품메뉴 that open the deliverable-neighbourhood window on its tabs.
// They go with the goods (they choose whose goods an order takes) but sit on the window's
// start and side panels beside the address memo and the customer's buttons, so they are
// still controls of the window's own form.
#include "orders/reception/order_region.h"

#include <QObject>

class OrderStartStores : public QObject, public OrderRegion {
public:
    using OrderRegion::OrderRegion;

    void connectControls();
    // The store combos show the draft's store name and code.
    void bindDraft();

    void btnDongOKClick(int tag);
    void cboBranchPropertiesChange();
    void cboStorePropertiesChange();
    void cboStoreCodePropertiesChange();
    void cboStoreClick();

private:
    bool deliveryAgency() const;

    // The store name and code combos follow each other; the follower's own change must not
    // set the leader again (with lists of different lengths the two would chase each other).
    bool followingStore_ = false;
};
