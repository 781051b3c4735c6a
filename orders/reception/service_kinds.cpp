/*
 * Turns a service kind and two facts about the loaded order into a KindLayout, a plain record the
 * window can apply. kindLayout picks one of three builders, and each starts from the struct's
 * defaults and sets only what its kind needs, so a field left out means off, empty or unchanged.
 * The remaining functions are independent helpers for the store lookup, price typing and the
 * remarks' request menu.
 */
#include "orders/reception/service_kinds.h"

#include <QStringList>

namespace {

const QString kCustomerTel = QStringLiteral("고객전화");
const QString kCustomerTel2 = QStringLiteral("고객전화2");
// The line breaks between syllables make the caption read downwards.
const QString kDestination = QStringLiteral("도\r\n착\r\n지");

} // namespace

namespace {

// Order agency: the desk's (1) and a store user's (4); passedOn: the loaded order was passed on
// to delivery agency.
KindLayout orderAgencyLayout(int kind, bool passedOn, OrderButtonPanel editOr) {
    KindLayout k;
    k.telLabel1 = kCustomerTel;
    k.telLabel2 = kCustomerTel2;
    k.addressLabel = kDestination;
    k.deliveryFee = true;
    k.customerInfo = true;
    k.store = kind == 1;
    k.goodsSearch = k.goodsGrid = true;
    // A passed-on order shows rider payment at the desk too, and its price panel takes the height
    // of 43 that delivery agency uses instead of 22. These two fields are all that passedOn
    // changes.
    k.riderPayment = kind == 4 || passedOn;
    k.paymentHeight = 20;
    k.priceHeight = passedOn ? 43 : 22;
    k.goodsGridHeight = 155;
    k.hideStoreCombo = true;
    if (kind == 1) {
        k.buttons = editOr;
        k.hideSecondAddressEdits = true;
        k.showMileage = true;
        k.popup = CustomerPopupStep::Show;
        k.hideStoreLookup = k.hideDongWindow = k.hideCustomerList = true;
    } else {
        k.startBranchLabel = QStringLiteral("발주지사");
        // A store user gets the edit buttons even when no customer is loaded, so editOr is not
        // used here.
        k.buttons = OrderButtonPanel::Edit;
        k.hideSecondAddressEdits = true;
        k.riderFeeRadiosDisabled = true;
    }
    return k;
}

// Delivery agency: the desk's (2) and a store user's (5).
KindLayout deliveryAgencyLayout(int kind, OrderButtonPanel editOrDelivery) {
    KindLayout k;
    // At the desk the first telephone is the store's, which moves the customer's to the second
    // label; a store user sees both customer telephones.
    k.telLabel1 = kind == 2 ? QStringLiteral("가맹점전화") : kCustomerTel;
    k.telLabel2 = kind == 2 ? kCustomerTel : kCustomerTel2;
    k.addressLabel = kind == 2 ? kDestination : QStringLiteral("고\r\n객\r\n주\r\n소");
    k.multiOrder = true;
    k.deliveryFee = true;
    k.deliveryFeeReadOnly = kind == 5;
    k.dongAndGoodsMenu = true;
    k.store = kind == 2;
    k.startStore = true;
    k.goodsSearch = k.goodsGrid = true;
    k.riderPayment = true;
    k.paymentHeight = 40;
    k.priceHeight = 43;
    k.goodsGridHeight = 115;
    k.buttons = editOrDelivery;
    // The desk opens the store lookup, so hideStoreLookup stays false here. A store user's popup
    // is left Unchanged.
    if (kind == 2) {
        k.hideSecondAddressEdits = true;
        k.popup = CustomerPopupStep::Close;
        k.hidePastOrders = k.hideCustomerList = true;
        k.openStoreLookup = true;
    } else {
        k.startBranchLabel = QStringLiteral("지사선택");
        k.riderFeeRadiosDisabled = true;
    }
    return k;
}

// Unlike the other two builders it leaves deliveryFee, goodsSearch and goodsGrid off and turns on
// quickPayment. hideCustomerList stays false because this kind offers the customerList button.
KindLayout quickLayout(OrderButtonPanel editOr) {
    KindLayout k;
    k.telLabel1 = kCustomerTel;
    k.telLabel2 = kCustomerTel2;
    k.addressLabel = QStringLiteral("출\r\n발\r\n지");
    k.multiOrder = true;
    k.customerInfo = true;
    k.customerList = true;
    k.errandMenu = true;
    k.secondAddress = true;
    k.moveButtons = true;
    k.quickPayment = true;
    k.paymentHeight = 20;
    k.priceHeight = 22;
    k.goodsGridHeight = 115;
    k.buttons = editOr;
    k.hideGoodsName = k.hideStoreCombo = true;
    k.showCredit = k.showMileage = true;
    k.popup = CustomerPopupStep::Show;
    k.hideStoreLookup = k.hideDongWindow = true;
    return k;
}

} // namespace

KindLayout kindLayout(int kind, const QString& loadedKind, bool loadedCustomer) {
    // This "4" is the loaded order's own kind and is unrelated to kind 4, the store user's order
    // agency, in the switch below.
    const bool passedOn = loadedKind == QLatin1String("4");
    const OrderButtonPanel editOr = loadedCustomer ? OrderButtonPanel::Edit : OrderButtonPanel::Normal;
    // The two choices differ only without a loaded customer: delivery agency then gets
    // StoreDelivery where the others get Normal.
    const OrderButtonPanel editOrDelivery = loadedCustomer ? OrderButtonPanel::Edit : OrderButtonPanel::StoreDelivery;
    switch (kind) {
    case 1:
    case 4:
        return orderAgencyLayout(kind, passedOn, editOr);
    case 2:
    case 5:
        return deliveryAgencyLayout(kind, editOrDelivery);
    case 3:
        return quickLayout(editOr);
    default:
        return {};
    }
}

QString storeLookupKind(int kind) {
    if (kind == 1 || kind == 4)
        return QStringLiteral("01");
    if (kind == 2 || kind == 5)
        return QStringLiteral("02");
    // Quick service has no store lookup word, so callers get an empty string.
    return QString();
}

bool goodsPriceTypable(int kind, bool storeUser) { return kind == 2 || kind == 5 || (kind == 3 && !storeUser); }

QString withRequestLast(const QString& remarks, const QString& menuCaption) {
    const int star = menuCaption.indexOf(QStringLiteral("★"));
    if (star < 0)
        return remarks;
    // Cutting from the star drops the menu number, so "2.  ★데워주세요" gives "★데워주세요".
    const QString request = menuCaption.mid(star);
    QString text = remarks;
    // Removes every earlier copy before appending, so choosing a request again moves it to the
    // end. "문앞★데워주세요★빠른배송" becomes "문앞★빠른배송★데워주세요"; no separator is added.
    text.remove(request);
    return text + request;
}

const QStringList& requestMenuCaptions() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each caption needs its "★", because withRequestLast ignores one without it.
    static const QStringList captions = {
        QStringLiteral("1.  ★빠른배송"),         QStringLiteral("2.  ★데워주세요"),
        QStringLiteral("3.  ★구워주세요"),       QStringLiteral("4.  ★시원한것"),
        QStringLiteral("5.  ★따뜻한것"),         QStringLiteral("6.  ★유통기한확인(긴상품)"),
        QStringLiteral("7.  ★5만원권"),          QStringLiteral("8.  ★10만원권"),
        QStringLiteral("9.  ★계좌이체입금확인함"), QStringLiteral("10. ★신분증확인"),
        QStringLiteral("11. ★현관비밀번호"),      QStringLiteral("12. ★배달지연 양해구함"),
        QStringLiteral("13. ★외부사입"),         QStringLiteral("14. ★젓가락챙겨주세요"),
        QStringLiteral("15. ★스푼챙겨주세요"),
    };
    return captions;
}
