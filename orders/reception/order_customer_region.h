#pragma once
// The customer: the telephone edits and their keys, the lookup by telephone number filling
// the window and the slot's customer popup, the incoming call, and the customer's save and
// mileage checks that the popup asks for.
#include "orders/reception/order_region.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class TfrmJON011;

class OrderCustomerRegion : public QObject, public OrderRegion {
public:
    OrderCustomerRegion(TfrmJON01& window, OrderDraft& draft);

    // Filters the keys of the telephone edits; the window calls it once its form is set up.
    void connectControls();
    // Binds the region's controls to the order draft; the window calls it once.
    void bindDraft();
    // Binds the customer popup's fields the order carries once the window has its popup.
    void bindPopup();

    // A key character typed into (or delivered to) a telephone edit; a character the edit
    // must not take comes back as 0. Enter (13) looks the customer up.
    void cxtCuTelKeyPress(QObject* sender, QChar& key);
    void cxtCuTelKeyPress(int key);   // delivered to cxtCuTel, as the board and lookup windows do
    void cxtCuTel2KeyPress(QObject* sender, QChar& key);

    void proc_CustomerSearch();
    // type 1: cxtCuTel (or the call number), 2: cxtCuTel2, 3: LastTelNo.
    void proc_CustomerSelect(int type, bool clear);
    void proc_CidCallTake(const QString& callingNo, const QString& dialledNo);
    void proc_CustomerSave();
    // True, with the charge panel open, when the customer may be charged mileage now.
    bool proc_MileChargeCheck();

    // Empties the slot's customer popup.
    void customerPopupReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TfrmJON011> boundPopup_;
    // The popup's balance label: a popup being destroyed hides after its labels are gone.
    QPointer<QLabel> boundMileage_;
    void takePopupMileage();
    TfrmJON011* popup() const;
    QLineEdit* telephoneEditFor(const QObject* sender) const;
    void searchBranches();
    void searchCallerStores();
    void showFound(const QString& number, const struct CustomerFound& found);
    void moveFocusAfterLookup();
};
