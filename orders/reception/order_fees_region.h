#pragma once
// Distance and fees: the branch choice and what it costs to deliver, the goods-price
// surcharge, the order-agency service charge with its store summary, and the two payment
// shortcuts of the fee panel.
#include "orders/reception/fee_rules.h"
#include "orders/reception/order_region.h"
#include "orders/reception/payment_split.h"

#include <QObject>

class QWidget;

class OrderFeesRegion : public QObject, public OrderRegion {
public:
    using OrderRegion::OrderRegion;

    // Wires the triggers; the window calls it once its form is set up.
    void connectControls();
    // Binds the region's controls to the order draft; the window calls it once.
    void bindDraft();

    // A branch picked in cboBranch: its fees and its store's columns.
    void cboBranchClick();
    // The distance of the applied address and the fees that follow from it.
    void proc_DistanceCharge();
    void proc_DeliveryCharge(const QString& dong, const QString& distance, const QString& place);
    void proc_QuickCharge(const QString& distance, const QString& branchCode);
    void proc_NearestBranch();
    void proc_GoodsSurcharge();
    void proc_StoreServiceCharge();
    // The order-agency store sums that follow the goods: the service charge, whether it may
    // be typed, and the store summary while it shows.
    void proc_StoreSumsRefresh();
    void proc_ServiceEditEnable();
    void proc_StoreSummaryRefresh();
    void proc_StoreSupport(const QString& storeCode, qint64 goodsTotal);
    void proc_StoreColumnsFill();
    void cxButton21Click(); // 현금
    void btnCardClick();    // 카드

private:
    bool deliveryAgency() const;
    bool quickService() const;
    bool orderAgency() const;
    void coordinateChanged(QWidget* edit);
    void goodsPriceChanged();
    void payAllBy(PaymentField field);
    QList<GoodsLine> goodsLines() const;
};
