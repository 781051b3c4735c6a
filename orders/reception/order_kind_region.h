#pragma once
// The service kind with its per-kind layout and the request menu of the remarks.
#include "orders/reception/order_region.h"

#include <QObject>

class QRadioButton;

class OrderKindRegion : public QObject, public OrderRegion {
public:
    OrderKindRegion(TfrmJON01& window, OrderDraft& draft);

    // Binds the service-kind radios to the order draft; the window calls it once.
    void bindDraft();

    // The switch of the five radios: relabels, shows, hides and restacks the window.
    void cxRadioButton1Click(QRadioButton* radio);
    void proc_KindLabels(const QString& telLabel1, const QString& telLabel2, bool multiOrder, bool deliveryFee,
                         const QString& addressLabel);
    void cxButton13Click();
    // False, after telling the user, when a level-20 user's service fee is below the default.
    bool func_ServiceFeeCheck();

private:
    bool editingLoadedOrder() const;
    void applyKindLayout(int kind);
};
