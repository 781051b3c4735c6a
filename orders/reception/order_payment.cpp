// The order's money: the total and how it is paid.
#include "orders/reception/order_kind_region.h"

#include "core/session/message_box.h"
#include "orders/reception/tfrm_jon01.h"

namespace {

const QString kMileageFrom = QStringLiteral("1000") + QStringLiteral("마일리지 이상부터 사용이 가능합니다.");
const QString kMileageAtLeast = QStringLiteral("1000 마일리지 이상 입력해야 합니다.");
const QString kMileageAboveAvailable = QStringLiteral("입력하신 마일리지가 사용가능한 마일리지보다 큽니다.");

} // namespace

PaymentAmounts OrderKindRegion::payment() const { return draft_.payment().amounts; }

void OrderKindRegion::setPayment(const PaymentAmounts& a) {
    draft_.editPayment([&a](DraftPayment& p) { p.amounts = a; });
}

// The loaded order's own mileage is passed along only while editing; a new order passes an empty
// text.
double OrderKindRegion::availableMileage() const {
    const QString balance = draft_.customer().mileage;
    const bool editing = editingLoadedOrder();
    return ::availableMileage(balance, editing ? window_.orderSlot.mileage() : QString(), editing);
}

// Goods of 12000 and a service fee of 3000 give a total of 15000. It is stored in cxTotSum, where
// the other payment methods read it, and the amounts are then fitted to it.
void OrderKindRegion::proc_TotalsRefresh() {
    TfrmJON01& w = window_;
    w.cxTotSum->setValue(draft_.fees().goodsPrice + draft_.fees().serviceFee);
    setPayment(followTotal(w.cxTotSum->value(), payment()));
}

void OrderKindRegion::cxCardKeyUp(PaymentField typed) {
    setPayment(splitPayment(window_.cxTotSum->value(), payment(), typed, availableMileage()));
}

// An empty result means mileage cannot be used: the user is told and the amounts stay unchanged.
void OrderKindRegion::ButtonMileageClick() {
    const std::optional<PaymentAmounts> use = useMileage(window_.cxTotSum->value(), availableMileage());
    if (!use) {
        ShowMessageBox(kMileageFrom, QStringLiteral("QMLXI"));
        return;
    }
    setPayment(*use);
}

// Refused mileage is zeroed and the totals refreshed before the message opens, so the window
// already shows the corrected amounts behind it.
void OrderKindRegion::cxPointExit() {
    QDoubleSpinBox* mileage = window_.cxPoint;
    const MileageCheck check = checkMileage(mileage->value(), availableMileage());
    if (check == MileageCheck::Accepted)
        return;
    mileage->setValue(0);
    proc_TotalsRefresh();
    ShowMessageBox(check == MileageCheck::BelowMinimum ? kMileageAtLeast : kMileageAboveAvailable,
                   QStringLiteral("QMLXI"));
}

void OrderKindRegion::ButtonCreditClick() {
    setPayment(payOnCredit(window_.cxTotSum->value(), payment(), editingLoadedOrder()));
    window_.RadioPayFirst->setChecked(true);
}

// A credit order is always paid in advance.
void OrderKindRegion::EditCreditExit() {
    if (draft_.payment().amounts.credit > 0)
        window_.RadioPayFirst->setChecked(true);
}

// With a credit of 5000 the choice jumps back to paying first; with no credit the click stands.
void OrderKindRegion::RadioPayLastClick() { EditCreditExit(); }

// Only a loaded order's receipt button follows the cash amount; for a new order the button is left
// alone.
void OrderKindRegion::cxCashPropertiesChange() {
    if (editingLoadedOrder())
        window_.ButtonCashPaper->setEnabled(draft_.payment().amounts.cash > 0);
}
