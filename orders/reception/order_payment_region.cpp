/*
 * Splits an order's total over cash, card, mileage and credit, and shows or hides the controls for
 * each way of paying. The amounts and the total live in the draft: handlers read them there, pass
 * them to the free payment functions and write the result back through setPayment, and the bound
 * controls follow. The host supplies only whether a loaded order is being edited and that order's
 * mileage. bindDraft must run before the payment handlers, because they use both pointers
 * unchecked.
 */
#include "orders/reception/order_payment_region.h"

#include "orders/reception/draft_binding.h"

#include "core/session/message_box.h"
#include "core/ui/vcl_color_qt.h"
#include "core/ui/widget_routines.h"
#include "orders/reception/cash_receipt.h"
#include "orders/reception/order_draft.h"

#include <QLocale>

namespace {

const QString kMileageFrom = QStringLiteral("1000") + QStringLiteral("마일리지 이상부터 사용이 가능합니다.");
const QString kMileageAtLeast = QStringLiteral("1000 마일리지 이상 입력해야 합니다.");
const QString kMileageAboveAvailable = QStringLiteral("입력하신 마일리지가 사용가능한 마일리지보다 큽니다.");

} // namespace

OrderPaymentRegion::OrderPaymentRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // Amounts read "12,500" whatever the machine's locale.
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    for (QDoubleSpinBox* amount : {cxCash, cxCard, cxPoint, EditCredit}) {
        amount->setLocale(grouped);
        amount->setGroupSeparatorShown(true);
        // The filter brings key releases and focus changes of the four amount boxes to
        // eventFilter.
        amount->installEventFilter(this);
    }
}

// Both pointers are stored before anything is connected, since the handlers use them. The host is
// held by plain address and must stay alive as long as the draft does.
void OrderPaymentRegion::bindDraft(OrderDraft& draft, OrderPaymentHost& host) {
    draft_ = &draft;
    host_ = &host;
    using namespace draft_binding;
    amount<DraftPayment>(cxCash, draft, [](DraftPayment& p) -> double& { return p.amounts.cash; });
    amount<DraftPayment>(cxCard, draft, [](DraftPayment& p) -> double& { return p.amounts.card; });
    amount<DraftPayment>(cxPoint, draft, [](DraftPayment& p) -> double& { return p.amounts.mileage; });
    amount<DraftPayment>(EditCredit, draft, [](DraftPayment& p) -> double& { return p.amounts.credit; });
    checked<DraftPayment>(RadioPayFirst, draft, &DraftPayment::payFirst);
    checked<DraftPayment>(radWorkPayCash, draft, &DraftPayment::workPayCash);
    // The draft is the context: nothing here runs once it is gone.
    connect(ButtonMileage, &QPushButton::clicked, &draft, [this] { ButtonMileageClick(); });
    connect(ButtonCredit, &QPushButton::clicked, &draft, [this] { ButtonCreditClick(); });
    connect(RadioPayLast, &QRadioButton::clicked, &draft, [this] { RadioPayLastClick(); });
    // valueChanged also fires when code sets the box, so the receipt button follows cash that a
    // split or a pay-all button has changed, not just typed cash.
    connect(cxCash, &QDoubleSpinBox::valueChanged, &draft, [this] { cxCashPropertiesChange(); });
    connect(cxButton21, &QPushButton::clicked, &draft, [this] { cxButton21Click(); });
    connect(btnCard, &QPushButton::clicked, &draft, [this] { btnCardClick(); });
    connect(ButtonCashPaper, &QPushButton::clicked, this, &OrderPaymentRegion::cashReceiptAsked);
}

// Returns false on each path, so the boxes still handle their own keys and focus. Until bindDraft
// has set the draft, the events pass through without effect.
bool OrderPaymentRegion::eventFilter(QObject* watched, QEvent* event) {
    // The window is going: its draft is gone before its widgets.
    if (!draft_)
        return false;
    switch (event->type()) {
    // The box is identified by its object name, so renaming one in the form also needs a change in
    // paymentFieldOf; an unknown name is ignored.
    case QEvent::KeyRelease:
        if (const auto typed = paymentFieldOf(watched->objectName()))
            cxCardKeyUp(*typed);
        break;
    case QEvent::FocusIn:
        emit amountEntered();
        break;
    // Only mileage and credit have something to check when the focus leaves them.
    case QEvent::FocusOut:
        if (watched == cxPoint)
            cxPointExit();
        else if (watched == EditCredit)
            EditCreditExit();
        break;
    default:
        break;
    }
    return false;
}

bool OrderPaymentRegion::editingLoadedOrder() const { return host_->editingLoadedOrder(); }

double OrderPaymentRegion::total() const { return draft_->fees().total; }

PaymentAmounts OrderPaymentRegion::payment() const { return draft_->payment().amounts; }

void OrderPaymentRegion::setPayment(const PaymentAmounts& a) {
    draft_->editPayment([&a](DraftPayment& p) { p.amounts = a; });
}

// The :: reaches the free function, which the member of the same name hides here. The edited
// order's own mileage is passed only while editing; otherwise the text is empty.
double OrderPaymentRegion::availableMileage() const {
    const bool editing = editingLoadedOrder();
    return ::availableMileage(draft_->customer().mileage, editing ? host_->editedOrderMileage() : QString(), editing);
}

// The total must be in the draft before followTotal runs, because total() reads it from there.
// Goods of 12000 plus a fee of 3000 make 15000.
void OrderPaymentRegion::proc_TotalsRefresh() {
    draft_->editFees([](DraftFees& f) { f.total = f.goodsPrice + f.serviceFee; });
    setPayment(followTotal(total(), payment()));
}

// Runs on each key release in an amount box; the typed field tells splitPayment which amount the
// user has just entered.
void OrderPaymentRegion::cxCardKeyUp(PaymentField typed) {
    setPayment(splitPayment(total(), payment(), typed, availableMileage()));
}

void OrderPaymentRegion::ButtonMileageClick() {
    const std::optional<PaymentAmounts> use = useMileage(total(), availableMileage());
    // No value means the mileage cannot be used, and the amounts stay as they were.
    if (!use) {
        ShowMessageBox(kMileageFrom, QStringLiteral("QMLXI"));
        return;
    }
    setPayment(*use);
}

void OrderPaymentRegion::cxPointExit() {
    const MileageCheck check = checkMileage(cxPoint->value(), availableMileage());
    if (check == MileageCheck::Accepted)
        return;
    // The box is zeroed before the refresh, so that the refused mileage is no longer among the
    // amounts fitted to the total. The message comes last, over figures already corrected.
    cxPoint->setValue(0);
    proc_TotalsRefresh();
    ShowMessageBox(check == MileageCheck::BelowMinimum ? kMileageAtLeast : kMileageAboveAvailable,
                   QStringLiteral("QMLXI"));
}

// Paying first is set here directly, without waiting for the credit box to lose the focus.
void OrderPaymentRegion::ButtonCreditClick() {
    setPayment(payOnCredit(total(), payment(), editingLoadedOrder()));
    RadioPayFirst->setChecked(true);
}

// A credit order is always paid in advance.
void OrderPaymentRegion::EditCreditExit() {
    if (draft_->payment().amounts.credit > 0)
        RadioPayFirst->setChecked(true);
}

// While there is credit, choosing to pay last is undone at once: with 5000 on credit RadioPayFirst
// is checked again, with 0 the click stands.
void OrderPaymentRegion::RadioPayLastClick() { EditCreditExit(); }

// A new order's button is not touched here; setReceiptEnabled and resetReceipt set it directly.
void OrderPaymentRegion::cxCashPropertiesChange() {
    if (editingLoadedOrder())
        ButtonCashPaper->setEnabled(draft_->payment().amounts.cash > 0);
}

// Puts the total on one field for the cash and card buttons. The :: is needed because this member
// hides the free function.
void OrderPaymentRegion::payAllBy(PaymentField field) {
    setPayment(::payAllBy(field, total(), payment(), editingLoadedOrder()));
}

void OrderPaymentRegion::cxButton21Click() { payAllBy(PaymentField::Cash); }

void OrderPaymentRegion::btnCardClick() { payAllBy(PaymentField::Card); }

// The starting state for a change of kind. The kind switch calls it before its layout, which then
// shows credit or mileage again where the new kind has them.
void OrderPaymentRegion::resetForKind() {
    setRiderPaymentEnabled(true);
    showCredit(false);
    showMileage(false);
    RadioPayFirst->setChecked(true);
}

void OrderPaymentRegion::showCredit(bool shown) {
    ButtonCredit->setVisible(shown);
    EditCredit->setVisible(shown);
}

void OrderPaymentRegion::showMileage(bool shown) {
    ButtonMileage->setVisible(shown);
    cxPoint->setVisible(shown);
}

// Only enables or disables the two radios; which of them is checked does not change.
void OrderPaymentRegion::setRiderPaymentEnabled(bool enabled) {
    radWorkPayCradit->setEnabled(enabled);
    radWorkPayCash->setEnabled(enabled);
}

void OrderPaymentRegion::showRiderPayment(bool shown) {
    pnlPayWork->setVisible(shown);
    stackPanels();
}

void OrderPaymentRegion::showQuickPayment(bool shown) {
    PanelPayQuick->setVisible(shown);
    stackPanels();
}

// Only the height of Panel15 changes, so the panels below it must be stacked again.
void OrderPaymentRegion::setPaymentHeight(int height) {
    Panel15->resize(Panel15->width(), height);
    stackPanels();
}

// Each panel starts at the top that the previous StackPanel call returned, and the last value
// becomes the region's own height. Whatever changes a panel's height or visibility must call this
// afterwards, or gaps and a stale height remain.
void OrderPaymentRegion::stackPanels() {
    int top = 0;
    for (QWidget* panel : std::initializer_list<QWidget*>{Panel15, pnlPayWork, PanelPayQuick})
        top = StackPanel(panel, top);
    resize(width(), top);
}

void OrderPaymentRegion::showCardPayment(bool shown) {
    cxCard->setVisible(shown);
    btnCard->setVisible(shown);
}

// True checks the cash radio, false radWorkPayCradit.
void OrderPaymentRegion::chooseRiderPayment(bool cashBalance) {
    (cashBalance ? radWorkPayCash : radWorkPayCradit)->setChecked(true);
}

// Back to the terms without a store: radWorkPayCradit checked and card payment offered.
void OrderPaymentRegion::forgetStoreTerms() {
    chooseRiderPayment(false);
    showCardPayment(true);
}

void OrderPaymentRegion::choosePayOnArrival(bool onArrival) {
    (onArrival ? RadioPayLast : RadioPayFirst)->setChecked(true);
}

// Red marks a receipt that is present, green none. Only the colour changes, not whether the button
// can be pressed.
void OrderPaymentRegion::showReceiptKept(bool present) {
    SetButtonColor(ButtonCashPaper, vclColorToQColor(present ? kReceiptRed : kReceiptGreen));
}

// Disables the button and turns it green, so nothing of the previous order's receipt shows.
void OrderPaymentRegion::resetReceipt() {
    ButtonCashPaper->setEnabled(false);
    showReceiptKept(false);
}

void OrderPaymentRegion::setReceiptEnabled(bool enabled) { ButtonCashPaper->setEnabled(enabled); }
