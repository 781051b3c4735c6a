#pragma once
// The service kind with its per-kind layout and the request menu of the remarks.
#include "orders/reception/order_region.h"

#include <QObject>

class QAction;
class QMenu;
class QRadioButton;

class OrderKindRegion : public QObject, public OrderRegion {
public:
    OrderKindRegion(TfrmJON01& window, OrderDraft& draft);

    // Wires the request menu and the store lookup button; the window calls it once its form
    // is set up.
    void connectControls();
    // Binds the region's controls to the order draft; the window calls it once.
    void bindDraft();

    // The switch of the five radios: relabels, shows, hides and restacks the window.
    void cxRadioButton1Click(QRadioButton* radio);
    void proc_KindLabels(const QString& telLabel1, const QString& telLabel2, bool multiOrder, bool deliveryFee,
                         const QString& addressLabel);
    void N11Click(QAction* item);
    void cxButton12Click();
    void cxButton13Click();
    // False, after telling the user, when a level-20 user's service fee is below the default.
    bool func_ServiceFeeCheck();

    QMenu* PopupMenu1 = nullptr;

private:
    bool editingLoadedOrder() const;
    void applyKindLayout(int kind);
    void placeStartAddressMemo();
};
