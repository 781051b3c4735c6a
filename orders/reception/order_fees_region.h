#pragma once
// Distance and fees (Panel16): the goods price and service fee, the delivery-agency fee and
// its goods-price surcharge, the distance with the fee it asks the server for, the
// order-agency service charge with its store summary, the per-order store fee, the order
// count and the minutes of cooking and automatic cancel. Only this region touches its
// controls: it shows and edits the draft's fees and minutes, computes the distance from the
// draft's route and branch when the window tells a coordinate changed, and tells the window by signals what the other regions are to do (the totals, the
// goods total, the card and rider payment a store offers).
#include "orders/reception/fee_rules.h"
#include "ui_order_fees_region.h"

#include <QFrame>
#include <QPointer>
#include <optional>

class OrderDraft;

// What the fee panel asks of the window around it.
class OrderFeesHost {
public:
    virtual ~OrderFeesHost() = default;
    // An order opened for a change ("수정"): a branch click computes no fee.
    virtual bool openedForChange() const = 0;
    // The desk's service-kind choice is locked: a branch click totals the goods quietly.
    virtual bool serviceKindLocked() const = 0;
};

class OrderFeesRegion : public QFrame, public Ui::OrderFeesRegion {
    Q_OBJECT
public:
    explicit OrderFeesRegion(QWidget* parent = nullptr);

    // Binds the controls to the draft and wires the triggers; the window calls it once.
    void bindDraft(OrderDraft& draft, OrderFeesHost& host);

    // A branch picked in the branch combo: its fees and its store's columns.
    void cboBranchClick();
    // The distance of the applied address and the fees that follow from it.
    void proc_DistanceCharge();
    // An opened order shows the distance of the route it holds, measured as its save measures
    // it, without asking a fee: its load prices nothing.
    void showRouteDistance();
    void proc_DeliveryCharge(const QString& dong, const QString& distance, const QString& place);
    void proc_QuickCharge(const QString& distance, const QString& branchCode);
    void proc_NearestBranch();
    // A 퀵 order's branches listed after its start was placed: the nearest is chosen at once and
    // the errand priced by it, as a start placed after the list chooses it.
    void chooseBranchOfStart();
    void proc_GoodsSurcharge();
    // An order opened for a change shows the surcharge it was taken with; its fee is the one
    // its store's route was priced at.
    void keepLoadedSurcharge(double surcharge);
    // A store chosen for a delivery (the caller's stores offered, one picked in the store
    // combos): the route from another store than the fee was priced for is priced again,
    // unless the desk typed the fee.
    void storeChosen();
    // A new order starts: no fee priced, none typed.
    void forgetPricedFee();
    void proc_StoreServiceCharge();
    // The order-agency store sums that follow the goods: the service charge, whether it may
    // be typed, and the store summary while it shows.
    void proc_StoreSumsRefresh();
    // An order-agency order goes out from the store its goods come from: the pickup shown is
    // that store's, whichever store was picked. False while no goods line names a store.
    bool showGoodsPickup();
    void proc_ServiceEditEnable();
    void proc_StoreSummaryRefresh();
    void proc_StoreSupport(const QString& storeCode, qint64 goodsTotal);
    void proc_StoreColumnsFill();
    // A coordinate of the route (or the destination's area kind) changed: with the first
    // address row's point complete, the distance and its fee are computed again.
    void coordinateChanged();

    // What each service kind shows: the order count, the delivery-agency fee (typed or not).
    void showOrderCount(bool shown);
    void showDeliveryFee(bool shown);
    void setDeliveryFeeReadOnly(bool readOnly);
    // The mileage notice lies over the top of the panel.
    void placeMileageNotice();
    void focusServiceFee();

signals:
    // The order total is to be computed again (the payment's totals).
    void totalsWanted();
    // The goods price is to be summed again without asking the store sums.
    void goodsTotalWanted();
    // The chosen store takes cards (or not), and pays its rider in cash (or cash balance).
    void cardPaymentOffered(bool offered);
    void riderPaymentOffered(bool cashBalance);
    // The store combos are to follow the branch combo's item.
    void storeOfBranchWanted(int index);
    // The focus entered one of the panel's amounts (money: not the distance).
    void amountEntered(bool money);
    // Enter in the service fee moves on to the order memo.
    void serviceFeeEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The road distance of the route the draft holds: from the store to the destination for
    // the delivery agency, between the two rows for quick service; none without them.
    std::optional<double> routeDistance() const;
    bool deliveryAgency() const;
    bool quickService() const;
    bool orderAgency() const;
    void goodsPriceChanged();
    void takeStoreMinutes(const DeliveryFeeRow& fee);
    QList<GoodsLine> goodsLines() const;
    void forgetRouteFee();

    QPointer<OrderDraft> draft_;
    OrderFeesHost* host_ = nullptr;
    // What the surcharge shown was worked out from (or kept for): the store, the total and the
    // surcharge itself, so that a reset or a typed surcharge is worked out again.
    struct SurchargeBasis {
        QString store;
        double total = 0;
        double surcharge = 0;
        bool operator==(const SurchargeBasis&) const = default;
    };
    std::optional<SurchargeBasis> surchargeBasis_;
    // The store whose route the fee shown was priced for (or the loaded order was taken with),
    // and whether the desk has typed a fee of its own since.
    QString pricedStore_;
    bool feeTyped_ = false;
};
