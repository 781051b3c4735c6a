#pragma once
// The service kind with its per-kind layout, the request menu of the remarks, and the
// order's money: the total and how it is paid (order_payment.cpp).
#include "orders/reception/order_region.h"
#include "orders/reception/payment_split.h"

#include <QObject>

class QAction;
class QMenu;
class QRadioButton;

class OrderKindRegion : public QObject, public OrderRegion {
public:
    OrderKindRegion(TfrmJON01& window, OrderRecord& record);

    // Wires the radios' neighbours, the money edits and the request menu; the window calls
    // it once its form is set up.
    void connectControls();

    // The switch of the five radios: relabels, shows, hides and restacks the window.
    void cxRadioButton1Click(QRadioButton* radio);
    void proc_KindLabels(const QString& telLabel1, const QString& telLabel2, bool multiOrder, bool deliveryFee,
                         const QString& addressLabel);
    void N11Click(QAction* item);
    void cxButton12Click();
    void cxButton13Click();
    // False, after telling the user, when a level-20 user's service fee is below the default.
    bool func_ServiceFeeCheck();

    // Money.
    void proc_TotalsRefresh();
    void cxCardKeyUp(PaymentField typed);
    void cxPointExit();
    void ButtonMileageClick();
    void ButtonCreditClick();
    void EditCreditExit();
    void RadioPayLastClick();
    void cxCashPropertiesChange();
    // The mileage the customer may spend on this order.
    double availableMileage() const;

    QMenu* PopupMenu1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editingLoadedOrder() const;
    PaymentAmounts payment() const;
    void setPayment(const PaymentAmounts& amounts);
    void applyKindLayout(int kind);
    void placeStartAddressMemo();
};
