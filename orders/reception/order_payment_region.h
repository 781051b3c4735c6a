#pragma once
// The order's payment (pnlPayment): how the total is paid (Panel15: cash, card, mileage,
// credit, with the shortcuts that put the whole total on cash or card, and the cash-receipt
// button), how the rider's fee is paid (pnlPayWork) and whether a quick-service order is paid
// in advance (PanelPayQuick). Only this region touches these controls: it keeps the draft's
// payment split at the draft's total, stacks its three panels as the service kind shows them,
// and tells the window when the cash receipt is asked for.
#include "orders/reception/payment_split.h"
#include "ui_order_payment_region.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class OrderDraft;

// What the payment asks of the window around it: the order loaded for a change.
class OrderPaymentHost {
public:
    virtual ~OrderPaymentHost() = default;
    virtual bool editingLoadedOrder() const = 0;
    // The mileage the loaded order used, as loaded (with separators).
    virtual QString editedOrderMileage() const = 0;
};

class OrderPaymentRegion : public QFrame, public Ui::OrderPaymentRegion {
    Q_OBJECT
public:
    explicit OrderPaymentRegion(QWidget* parent = nullptr);

    // Binds the controls to the draft and wires the triggers; the window calls it once.
    void bindDraft(OrderDraft& draft, OrderPaymentHost& host);

    // The total of the goods price and the service fee, and the payment following it.
    void proc_TotalsRefresh();
    void cxCardKeyUp(PaymentField typed);
    void cxPointExit();
    void ButtonMileageClick();
    void ButtonCreditClick();
    void EditCreditExit();
    void RadioPayLastClick();
    void cxCashPropertiesChange();
    void cxButton21Click(); // 현금: the whole total in cash
    void btnCardClick();    // 카드: the whole total on card
    // The mileage the customer may spend on this order.
    double availableMileage() const;

    // What a service kind shows: first everything back, then its credit, mileage, rider
    // payment and quick payment; the payment panel's height for the kind.
    void resetForKind();
    void showCredit(bool shown);
    void showMileage(bool shown);
    void setRiderPaymentEnabled(bool enabled);
    void showRiderPayment(bool shown);
    void showQuickPayment(bool shown);
    void setPaymentHeight(int height);
    // The chosen store takes cards or not, and pays its rider in cash or in cash balance.
    void showCardPayment(bool shown);
    void chooseRiderPayment(bool cashBalance);
    // No store's terms: riders paid in cash and cards taken, as the window was made.
    void forgetStoreTerms();
    // The loaded order is paid on arrival, or in advance.
    void choosePayOnArrival(bool onArrival);

    // "영수증": red while the loaded order has a receipt, green without; disabled (and green)
    // for a new order of a kind; enabled while an edited order is paid in cash.
    void showReceiptKept(bool present);
    void resetReceipt();
    void setReceiptEnabled(bool enabled);

signals:
    void cashReceiptAsked();
    // The focus entered one of the amounts.
    void amountEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editingLoadedOrder() const;
    double total() const;
    PaymentAmounts payment() const;
    void setPayment(const PaymentAmounts& amounts);
    void payAllBy(PaymentField field);
    // The three panels one under the other, the region as tall as the shown ones.
    void stackPanels();

    QPointer<OrderDraft> draft_;
    OrderPaymentHost* host_ = nullptr;
};
