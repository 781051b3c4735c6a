#pragma once
// The customer at the top of the order window (pnlCustomer): the call number and the two
// telephone edits with their captions, the keys of those edits, the lookup by telephone
// number filling the draft and the slot's customer popup, the incoming call, and the
// customer's save and mileage checks that the popup asks for. Only this region touches its
// edits: the others read the numbers from the draft and ask the region for a lookup.
#include "orders/reception/lookup_rows.h"
#include "ui_order_customer_region.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <optional>

class OrderDraft;
class QLineEdit;
class TfrmJON01;
class TfrmJON011;

class OrderCustomerRegion : public QFrame, public Ui::OrderCustomerRegion {
    Q_OBJECT
public:
    explicit OrderCustomerRegion(QWidget* parent = nullptr);

    // The region's edits follow the draft's customer and the draft follows the edits; the
    // number last looked up shows as cxtCuTel's hint.
    void bindDraft(OrderDraft& draft);
    // The window the region serves: its lookups clear and fill the window through the window's
    // operations. The window calls it once its form is set up, after bindDraft.
    void attach(TfrmJON01& window);
    // Binds the customer popup's fields the order carries once the window has its popup.
    void bindPopup();

    // The lookup as Enter in cxtCuTel (or cxtCuTel2) starts it, on the numbers in the draft.
    void lookUpByTel();
    void lookUpBySecondTel();
    void focusTel();
    // After a ring: the keys in the form, in the field where the desk types the customer's
    // number (a counsellor's delivery: the one beside the store's).
    void focusCustomerNumber();
    // The two telephone edits (others' focus handlers watch them).
    QList<QWidget*> telephoneEdits() const { return {cxtCuTel, cxtCuTel2}; }
    // The captions of the two telephone edits per service kind.
    void showTelCaptions(const QString& first, const QString& second);
    // The numbers show in clear after a masked order; the call number greys when disabled.
    void showNumbersPlain();
    void greyCallNumberWhenDisabled();
    // The store the store lookup chose: a store user's lookup matches the caller's stores
    // against it.
    void setLookupStoreCode(const QString& storeCode);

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
    // The window's customer state is cleared: what the last lookup filled is no longer its.
    void forgetFoundCustomer();

signals:
    // A registered customer was found: its stored address goes into the first address row,
    // at the start of the route when two rows show, else at its destination.
    void addressFound(const StoredAddress& address, bool atStart);
    // A lookup found nobody after one that found a customer: that customer's address goes
    // from the first address row again, as far as the row still holds it.
    void foundAddressTakenBack(const StoredAddress& address, bool atStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmJON01* window_ = nullptr;
    OrderDraft* draft_ = nullptr;
    void setLookedUp(const QString& number);
    TfrmJON011* popup() const;
    QLineEdit* telephoneEditFor(const QObject* sender) const;
    void searchBranches();
    void searchCallerStores();
    void lookUpOpenedOrdersCustomer();
    void showFound(const QString& number, const struct CustomerFound& found);
    void moveFocusAfterLookup(const QLineEdit* looked);
    void takeKeysBack();
    void takeBackFoundCustomer();

    // What the last lookup that found a customer filled in: the customer's number and the
    // number it was found by (the record's), and the address it put into the first row.
    struct FoundAddress {
        StoredAddress address;
        bool atStart = false;
    };
    std::optional<FoundAddress> found_;
    // While an opened order's customer is looked up again: the order keeps its addresses.
    bool keepingOpenedOrder_ = false;
};
