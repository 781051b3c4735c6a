#pragma once
// What the board and the caller-ID hand-over ask of an order window: a few operations named
// by what the user does, never its controls. The window alone knows which controls (or, later,
// which order record) an operation changes, so the callers stay the same when that changes.
#include <QList>
#include <QString>
#include <optional>

struct ServiceButtonsLayout;

// The service kind an order window is laid out for (a store user gets the store's buttons).
enum class OrderService { OrderAgency, DeliveryAgency, Quick };

struct StoreChoice {
    QString name;
    QString code;
};

// The branches the window offers, and the store chosen with them.
struct StoreChoices {
    QList<StoreChoice> branches;
    std::optional<StoreChoice> store;
    bool keepStores = false; // the store lists stay as they are
};

// The place picked in the deliverable-dong panel for the destination's dong.
struct DestinationSpot {
    QString place;
    QString x;
    QString y;
    QString detailLabel;
    QString realLabel;
};

class OrderWindow {
public:
    virtual ~OrderWindow() = default;

    // Opening as a tab. Each opening starts with the blank order: the window as it was made,
    // nothing of the order it held before.
    virtual void startBlank() = 0;
    virtual void showReservation(bool visible) = 0;
    virtual void selectServiceKind(OrderService kind) = 0;
    virtual void showEditButtons() = 0;
    // A new order: every entry emptied and the combos built again.
    virtual void clearForNewOrder() = 0;
    virtual void resetCustomerPopup() = 0;
    // The window shows with the focus on the caller's number; an opened call (not a new
    // order) keeps the service kinds locked.
    virtual void showForState(bool newOrder) = 0;
    // Loads the order for editing; settled: an order of an earlier business day. withGoods: a
    // new order on the model takes the model's goods too (it replaces the model, cancelled).
    virtual void openForEdit(const QString& orderNo, const QString& dayMode, const QString& state, bool settled,
                             bool withGoods) = 0;
    // The lock of the order being edited is released.
    virtual void releaseEditLock() = 0;
    // The number of the order being edited when the desk typed a change that no save stored;
    // empty otherwise.
    virtual QString unsavedEditOf() const = 0;

    // The caller.
    virtual void lookUpCaller(const QString& telNo) = 0;  // the caller's number, looked up as if typed
    virtual void lookUpOrderer(const QString& telNo) = 0; // the second number, looked up as if typed
    virtual void setCallNumbers(const QString& dialledNo, const QString& callingNo) = 0;
    virtual void takeCall(const QString& callingNo, const QString& dialledNo) = 0;
    virtual void fillStoreChoices(const StoreChoices& choices) = 0;

    // What the board's panels read and set.
    virtual QString currentStoreCode() const = 0;
    virtual bool storeChoiceShown() const = 0;
    virtual bool storeOrderAgencyChosen() const = 0;
    virtual int orderPanelHeight() const = 0;
    virtual void layoutServiceButtons(const ServiceButtonsLayout& layout) = 0;
    // The dong chosen in the store panels is entered again (the tab came back).
    virtual void restoreDong(const QString& dong) = 0;
    // The destination's dong is known ("province│district│dong│" at least), and its name.
    virtual bool hasDestinationDong() const = 0;
    virtual QString destinationDong() const = 0;
    virtual void setDestination(const DestinationSpot& spot) = 0;
    // The rider forced on the order is dropped (the dispatch dialog was cancelled).
    virtual void clearForcedRider() = 0;
};
