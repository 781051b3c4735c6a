#pragma once
// The edit of a saved order: the window opened from the board for "수정" (under the server's
// edit lock, released on exit) or "추가접수" (a new order modelled on it), the loaded row
// spread over the window with its goods, and the two service-kind changes of an accepted order.
#include "orders/reception/order_draft.h"
#include "orders/reception/order_region.h"

#include <QObject>

struct LoadedOrder;
#include <QString>
#include <QStringList>
#include <optional>


class OrderEditRegion : public QObject, public OrderRegion {
public:
    OrderEditRegion(TfrmJON01& window, OrderDraft& draft);

    // dayMode "1" current business day, "2" earlier; state "수정" or "추가접수".
    // withGoods: a new order on the model takes the model's goods with their stores.
    void proc_OrderEditOpen(const QString& orderNo, const QString& dayMode, const QString& state,
                            bool withGoods = false);
    void Proc_OrderUpdate_Select_New(const QString& orderNo, const QString& dayMode, const QString& state);
    // mode "1" loads the board's selected order for editing, "3" as a model, "2" releases the lock.
    void Proc_ConfSlip_Select(const QString& mode);
    // mode "3" shows the row without keeping it as the slot's loaded order.
    void proc_OrderDisplay(const QString& mode, const QStringList& fields);
    void proc_OrderGoodsLoad(const QString& orderNo, const QString& acceptTime, qint64 mileage, qint64 card,
                             qint64 cash, qint64 deliveryFee, qint64 serviceFee, qint64 goodsPrice);
    void btnChangeDeliveClick(); // 배달대행요청
    void btnChangeOrderClick();  // 주문대행변경
    void proc_OrderStatusChange(const QString& orderNo, const QString& newKind, const QString& currentStatus);
    // The cash receipt of the loaded order, kept in the slot's record (order_cash_receipt.cpp).
    void proc_CashReceiptLoad(const QString& orderNo);
    // The order loaded for editing shows something other than what its load showed: the desk
    // typed a change that no save has stored yet.
    bool changedSinceLoad() const;
    // The program logged in again by itself after its link dropped: the server keeps the edit
    // lock of the desk that dropped for a while, and a load of the same order by the same user
    // takes it over. The window keeps what the desk typed; what another desk changed in the
    // order meanwhile is told. False when the order moved or could not be loaded again, so that
    // an update waits for the desk to look.
    bool takeLockAgain();
    // An update saves only after the lock was taken again since the link came back.
    bool readyForUpdate();

private:
    // What the window showed of the order once its load ended.
    std::optional<OrderAsShown> shownAtLoad_;
    bool lockToTakeAgain_ = false; // the link came back while the order was held for editing
    bool modelGoods_ = false;      // the model's goods go into the new order on it

    void showFields(const QString& displayCode, const QStringList& fields);
    void showRoute(const QString& displayCode, const LoadedOrder& order);
    void showAmounts(const LoadedOrder& order);
    void showBranchAndStore(const QString& displayCode, const QStringList& fields);
    void showModelGoodsPrice();
    bool settledRefusal(const QString& message);
    void runKindChange(const QString& refusal, const QString& newKind, bool ownDelivery);
};
