#pragma once
// How the order window is laid out for each service kind: 1 order agency, 2 delivery
// agency, 3 quick service, 4 and 5 the store user's order and delivery agency.
#include <QString>

enum class OrderButtonPanel { Normal, StoreDelivery, Edit };
enum class CustomerPopupStep { Unchanged, Show, Close };

struct KindLayout {
    QString telLabel1;
    QString telLabel2;
    QString addressLabel;
    QString startBranchLabel; // empty: the label keeps its caption
    bool multiOrder = false;
    bool deliveryFee = false;
    bool deliveryFeeReadOnly = false;

    // Side buttons.
    bool customerInfo = false;
    bool dongAndGoodsMenu = false;
    bool store = false;
    bool customerList = false;
    bool errandMenu = false;

    // Panels.
    bool startStore = false;
    bool secondAddress = false;
    bool goodsSearch = false;
    bool goodsGrid = false;
    bool riderPayment = false;
    bool moveButtons = false;
    bool quickPayment = false;
    int paymentHeight = 0;
    int priceHeight = 0;
    int goodsGridHeight = 0;

    OrderButtonPanel buttons = OrderButtonPanel::Normal;

    // Controls the common settings show or enable and a kind takes back.
    bool hideStoreCombo = false;
    bool hideSecondAddressEdits = false;
    bool hideGoodsName = false;
    bool showCredit = false;
    bool showMileage = false;
    bool riderFeeRadiosDisabled = false;

    CustomerPopupStep popup = CustomerPopupStep::Unchanged;
    // The lookup windows a kind has no use for, hidden when they show.
    bool hideStoreLookup = false;
    bool hideDongWindow = false;
    bool hideCustomerList = false;
    bool hidePastOrders = false;
    // Delivery agency starts from the store: its lookup opens at once.
    bool openStoreLookup = false;
};

// The layout of a kind (1 to 5; any other kind gets an empty layout). loadedKind is the
// service kind of the order loaded into the window ("4": order agency passed on to delivery
// agency); loadedCustomer tells that the loaded order has a customer number.
KindLayout kindLayout(int kind, const QString& loadedKind, bool loadedCustomer);

// The kind a radio stands for: its Tag, three more for a store user.
inline int serviceKindOf(int radioTag, bool storeUser) { return radioTag + (storeUser ? 3 : 0); }

// The store lookup's kind word: "01" for order agency, "02" for delivery agency.
QString storeLookupKind(int kind);

// Whether a key typed into the goods price is kept: delivery agency always, quick service
// for users who are not store users.
bool goodsPriceTypable(int kind, bool storeUser);

// The remarks with a request put last and standing once ("★데워주세요" from the menu item
// "2.  ★데워주세요"); the remarks as they were when the caption has no "★".
QString withRequestLast(const QString& remarks, const QString& menuCaption);

// The request menu of the remarks memo.
const QStringList& requestMenuCaptions();
