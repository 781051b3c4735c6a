#include "orders/reception/order_kind_region.h"

#include "orders/reception/draft_binding.h"

#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/vcl_color_qt.h"
#include "core/ui/widget_routines.h"
#include "orders/reception/cash_receipt.h"
#include "orders/reception/order_record.h"
#include "orders/reception/service_kinds.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"

#include <QAction>
#include <QCursor>
#include <QLocale>
#include <QMenu>

namespace {

const QString kNoKindChangeWhileEditing =
    QStringLiteral("오더수정중에는 서비스종류를 변경할 수 없습니다.");
const QString kServiceFeeBelowDefault =
    QStringLiteral("대행점일경우 봉사룔를 기본 설정값보다 적게 입력할수 없습니다.");
const QString kEditCaption = QStringLiteral("수정");
const QString kNotUsed = QStringLiteral("사용안함");
constexpr int kCallNumberKept = 8; // a call number longer than this survives a change of kind

void hideWhenShowing(QWidget* window) {
    if (window && window->isVisible())
        window->hide();
}

} // namespace

OrderKindRegion::OrderKindRegion(TfrmJON01& window, OrderDraft& draft) : OrderRegion(window, draft) {}

void OrderKindRegion::bindDraft() {
    TfrmJON01& w = window_;
    using namespace draft_binding;
    w.pnlServiceKind->bindDraft(draft_);
    comboText<DraftKind>(w.cboDeliveryAutoCancleTm, draft_, &DraftKind::autoCancel);
    comboText<DraftKind>(w.cboCookTm, draft_, &DraftKind::cook);
    comboText<DraftKind>(w.cboMultiRecv, draft_, &DraftKind::orderCount);
    text<DraftKind>(w.meoBigo, draft_, &DraftKind::memo);
    amount<DraftPayment>(w.cxCash, draft_, [](DraftPayment& p) -> double& { return p.amounts.cash; });
    amount<DraftPayment>(w.cxCard, draft_, [](DraftPayment& p) -> double& { return p.amounts.card; });
    amount<DraftPayment>(w.cxPoint, draft_, [](DraftPayment& p) -> double& { return p.amounts.mileage; });
    amount<DraftPayment>(w.EditCredit, draft_, [](DraftPayment& p) -> double& { return p.amounts.credit; });
    checked<DraftPayment>(w.RadioPayFirst, draft_, &DraftPayment::payFirst);
    checked<DraftPayment>(w.radWorkPayCash, draft_, &DraftPayment::workPayCash);
    checked<DraftReservation>(w.chkResv, draft_, &DraftReservation::reserved);
    date<DraftReservation>(w.dtpResvDate, draft_, &DraftReservation::date);
    time<DraftReservation>(w.dtpResvTime, draft_, &DraftReservation::time);
    comboText<DraftReservation>(w.cboResrvMin, draft_, &DraftReservation::showMinutes);
}

void OrderKindRegion::connectControls() {
    TfrmJON01& w = window_;
    // Amounts read "12,500" whatever the machine's locale.
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    for (QDoubleSpinBox* amount : {w.curRate, w.cxService, w.cxTotSum, w.cxDelivery, w.edtDeliveryAddGoods, w.cxCash,
                                   w.cxCard, w.cxPoint, w.EditCredit}) {
        amount->setLocale(grouped);
        amount->setGroupSeparatorShown(true);
    }
    PopupMenu1 = new QMenu(&w);
    for (const QString& caption : requestMenuCaptions()) {
        QAction* item = PopupMenu1->addAction(caption);
        connect(item, &QAction::triggered, this, [this, item] { N11Click(item); });
    }
    connect(w.cxButton12, &QPushButton::clicked, this, [this] { cxButton12Click(); });
    connect(w.cxButton13, &QPushButton::clicked, this, [this] { cxButton13Click(); });
    connect(w.ButtonMileage, &QPushButton::clicked, this, [this] { ButtonMileageClick(); });
    connect(w.ButtonCredit, &QPushButton::clicked, this, [this] { ButtonCreditClick(); });
    connect(w.RadioPayLast, &QRadioButton::clicked, this, [this] { RadioPayLastClick(); });
    connect(w.cxCash, &QDoubleSpinBox::valueChanged, this, [this] { cxCashPropertiesChange(); });
    for (QWidget* watched : std::initializer_list<QWidget*>{w.curRate, w.cxService, w.cxDelivery,
                                                             w.edtDeliveryAddGoods, w.cxCash, w.cxCard, w.cxPoint,
                                                             w.EditCredit})
        watched->installEventFilter(this);
}

bool OrderKindRegion::editingLoadedOrder() const { return window_.orderSlot.editing(); }

void OrderKindRegion::cxRadioButton1Click(QRadioButton* radio) {
    TfrmJON01& w = window_;
    QString callNumber = draft_.customer().callTel.trimmed();
    if (callNumber.size() <= kCallNumberKept)
        callNumber.clear();
    const int kind = serviceKindOf(tagOf(radio), g_UserInfo.storeUser());
    if (editingLoadedOrder()) {
        const OrderTabsHost* board = host<OrderTabsHost>();
        if (board && board->selectedTabCaption() == kEditCaption && kind != record_.ServiceKind) {
            ShowMessageBox(kNoKindChangeWhileEditing, QStringLiteral("QMLXI"));
            w.pnlServiceKind->check(record_.ServiceKind);
            return;
        }
        if (kind == record_.ServiceKind)
            return;
    }
    // The combos are rebuilt for the checked radio, so it is checked before the reset.
    radio->setChecked(true);
    if (kind != record_.ServiceKind)
        w.proc_ScreenClear(false, true);

    w.cxDelivery->setReadOnly(false);
    w.pnlDelivery->showSecondRowEdits(true);
    w.pnlGoods->showGoodsName(true);
    w.cboStore->show();
    w.radWorkPayCradit->setEnabled(true);
    w.radWorkPayCash->setEnabled(true);
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.ButtonCredit, w.EditCredit, w.ButtonMileage, w.cxPoint})
        hidden->hide();
    w.RadioPayFirst->setChecked(true);

    applyKindLayout(kind);
    record_.ServiceKind = kind;

    placeStartAddressMemo();
    w.proc_PanelStack();
    w.ButtonCashPaper->setEnabled(false);
    SetButtonColor(w.ButtonCashPaper, vclColorToQColor(kReceiptGreen));
    if (OrderPanelHost* board = host<OrderPanelHost>())
        board->showOrderPanel(w.orderPanelHeight());
    if (frm_JON30 && frm_JON30->isVisible())
        frm_JON30->cxButton10->click();
    w.cboCookTm->setCurrentText(kNotUsed);
    w.cboDeliveryAutoCancleTm->setCurrentText(kNotUsed);
    draft_.editCustomer([&](DraftCustomer& c) { c.callTel = c.tel = callNumber; });
    if (draft_.customer().tel.size() > kCallNumberKept)
        w.lookUpCaller(draft_.customer().tel);
}

void OrderKindRegion::applyKindLayout(int kind) {
    TfrmJON01& w = window_;
    const KindLayout k = kindLayout(kind, window_.orderSlot.kind(), !window_.orderSlot.customerNo().isEmpty());
    proc_KindLabels(k.telLabel1, k.telLabel2, k.multiOrder, k.deliveryFee, k.addressLabel);
    if (!k.startBranchLabel.isEmpty())
        w.cxLabel6->setText(k.startBranchLabel);
    w.cxDelivery->setReadOnly(k.deliveryFeeReadOnly);
    w.proc_SideButtons(k.customerInfo, k.dongAndGoodsMenu, k.store, k.customerList, k.errandMenu);
    w.proc_KindPanels(k.startStore, k.secondAddress, k.goodsSearch, k.goodsGrid, k.riderPayment, k.moveButtons,
                      k.quickPayment);
    w.proc_PanelHeights(k.paymentHeight, k.priceHeight, k.goodsGridHeight);
    w.pnlBtnBottom->showPanel(k.buttons);
    if (k.hideStoreCombo)
        w.cboStore->hide();
    if (k.hideSecondAddressEdits)
        w.pnlDelivery->showSecondRowEdits(false);
    if (k.hideGoodsName)
        w.pnlGoods->showGoodsName(false);
    w.ButtonCredit->setVisible(k.showCredit);
    w.EditCredit->setVisible(k.showCredit);
    w.ButtonMileage->setVisible(k.showMileage);
    w.cxPoint->setVisible(k.showMileage);
    if (k.riderFeeRadiosDisabled) {
        w.radWorkPayCradit->setEnabled(false);
        w.radWorkPayCash->setEnabled(false);
    }
    if (w.customerPopup) {
        if (k.popup == CustomerPopupStep::Show) {
            w.customerPopup->show();
            w.customerPopup->raise();
        } else if (k.popup == CustomerPopupStep::Close) {
            w.customerPopup->btnCloseClick();
        }
    }
    if (k.hideStoreLookup)
        hideWhenShowing(frmJON019);
    if (k.hideDongWindow)
        hideWhenShowing(frm_JON30);
    if (k.hideCustomerList)
        hideWhenShowing(frm_Jon32);
    if (k.hidePastOrders)
        hideWhenShowing(frmJON012);
    if (k.openStoreLookup)
        cxButton13Click();
}

void OrderKindRegion::placeStartAddressMemo() {
    TfrmJON01& w = window_;
    const int top = w.pnlStartAffiliate->isHidden() ? 0 : w.pnlStartAffiliate->y() + w.pnlStartAffiliate->height();
    w.pnlAddrMemo->move(w.pnlAddrMemo->x(), top);
    w.Panel1->setFixedHeight(top + w.pnlAddrMemo->height());
}

void OrderKindRegion::proc_KindLabels(const QString& telLabel1, const QString& telLabel2, bool multiOrder,
                                      bool deliveryFee, const QString& addressLabel) {
    TfrmJON01& w = window_;
    w.pnlCustomer->showTelCaptions(telLabel1, telLabel2);
    w.pnlDelivery->showRowCaption(addressLabel);
    w.cboMultiRecv->setVisible(multiOrder);
    w.cxMultiCap->setVisible(multiOrder);
    w.cxDelivery->setVisible(deliveryFee);
    w.cxLabel41->setVisible(deliveryFee);
}

void OrderKindRegion::N11Click(QAction* item) {
    QPlainTextEdit* memo = window_.meoBigo;
    memo->setPlainText(withRequestLast(memo->toPlainText(), item->text()));
    memo->moveCursor(QTextCursor::End);
    memo->setFocus();
}

void OrderKindRegion::cxButton12Click() { PopupMenu1->popup(QCursor::pos()); }

void OrderKindRegion::cxButton13Click() {
    if (!frmJON019)
        return;
    // The radios tell the kind: the switch presses this button before it records its kind.
    const TfrmJON01& w = window_;
    const bool storeUser = g_UserInfo.storeUser();
    int kind = 0;
    if (draft_.kind().radio == (storeUser ? 4 : 1))
        kind = 1;
    else if (draft_.kind().radio == (storeUser ? 5 : 2))
        kind = 2;
    frmJON019->openForKind(storeLookupKind(kind));
}

bool OrderKindRegion::func_ServiceFeeCheck() {
    if (g_UserInfo.UserType != QLatin1String("20") || draft_.fees().serviceFee >= g_UserInfo.ServiceFee)
        return true;
    ShowMessageBox(kServiceFeeBelowDefault, QStringLiteral("QMLXI"));
    return false;
}

bool OrderKindRegion::eventFilter(QObject* watched, QEvent* event) {
    TfrmJON01& w = window_;
    const QEvent::Type type = event->type();
    if (watched == w.curRate && type == QEvent::KeyPress) {
        // Only the kinds whose goods price is not the sum of their goods take typed keys.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && !goodsPriceTypable(record_.ServiceKind, g_UserInfo.storeUser()))
            return true;
        return false;
    }
    if (type == QEvent::KeyPress && watched == w.cxService) {
        const int vk = virtualKeyOf(static_cast<QKeyEvent*>(event)->key());
        if (vk == kVkReturn) {
            w.meoBigo->setFocus();
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (watched == w.curRate || watched == w.cxService || watched == w.cxDelivery ||
            watched == w.edtDeliveryAddGoods) {
            proc_TotalsRefresh();
        } else if (const auto typed = paymentFieldOf(watched->objectName())) {
            cxCardKeyUp(*typed);
        }
        return false;
    }
    if (type == QEvent::FocusOut) {
        if (watched == w.cxPoint)
            cxPointExit();
        else if (watched == w.EditCredit)
            EditCreditExit();
    }
    return false;
}
