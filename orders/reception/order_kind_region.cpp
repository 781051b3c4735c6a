/*
 * Switches the order window from one service kind to another. A radio click is checked against the
 * order being edited, the window is reset if the kind differs, everything the previous kind may
 * have hidden is restored, and applyKindLayout then applies the new kind's KindLayout. The new
 * kind is recorded in record_ only after that, and a call number worth keeping is written back
 * last. The store lookup and the service fee check also live here.
 */
#include "orders/reception/order_kind_region.h"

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

#include <QLocale>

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

void OrderKindRegion::bindDraft() { window_.pnlServiceKind->bindDraft(draft_); }

bool OrderKindRegion::editingLoadedOrder() const { return window_.orderSlot.editing(); }

// The steps depend on their order: keep the call number, refuse or skip, check the radio, reset,
// restore the defaults, apply the layout, record the kind, restack, then put the number back.
void OrderKindRegion::cxRadioButton1Click(QRadioButton* radio) {
    TfrmJON01& w = window_;
    // Read ahead of proc_ScreenClear and written back as both callTel and tel at the end. A number
    // of exactly eight characters is dropped, one of nine is kept.
    QString callNumber = draft_.customer().callTel.trimmed();
    if (callNumber.size() <= kCallNumberKept)
        callNumber.clear();
    // A counsellor's delivery is looked up by the store's number: a call number that only
    // repeats it is the store's, and another kind's order must not take it for its customer.
    if (record_.ServiceKind == 2 && callNumber == draft_.customer().tel.trimmed())
        callNumber.clear();
    // The same radio can mean another kind for a store user, so the tag is translated together
    // with the user type.
    const int kind = serviceKindOf(tagOf(radio), g_UserInfo.storeUser());
    // With a loaded order, another kind is refused on the edit tab and the radio goes back to the
    // recorded kind. Clicking the kind the order already has ends here, so it cannot reset the
    // order. Another kind outside the edit tab goes on.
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
    // On a new order a click on the current kind skips the reset but still runs the layout below.
    if (kind != record_.ServiceKind) {
        w.proc_ScreenClear(false, true);
        // The other kind's store set how riders are paid and whether cards are taken; the
        // new kind's order has none of its store (a delivery's store sets its own again).
        w.pnlPayment->forgetStoreTerms();
    }

    // These restores must come before applyKindLayout. For the store name, the second address row
    // and the goods name it only hides, so without them a part hidden by the previous kind would
    // stay hidden.
    w.Panel16->setDeliveryFeeReadOnly(false);
    w.pnlDelivery->showSecondRowEdits(true);
    w.pnlGoods->showGoodsName(true);
    w.Panel1->showStoreName(true);
    w.pnlPayment->resetForKind();

    applyKindLayout(kind);
    // Up to this line record_.ServiceKind is the previous kind, which the comparisons above rely
    // on.
    record_.ServiceKind = kind;

    w.Panel1->placeMemo();
    w.proc_PanelStack();
    w.pnlPayment->resetReceipt();
    // The board is told the height only after the panels have been restacked for the new kind.
    if (OrderPanelHost* board = host<OrderPanelHost>())
        board->showOrderPanel(w.orderPanelHeight());
    if (frm_JON30 && frm_JON30->isVisible())
        frm_JON30->cxButton10->click();
    draft_.editKind([](DraftKind& k) { k.cook = k.autoCancel = kNotUsed; });
    draft_.editCustomer([&](DraftCustomer& c) { c.callTel = c.tel = callNumber; });
    // The number is by now either empty or longer than eight characters, so the caller is looked
    // up only when a number was kept.
    if (draft_.customer().tel.size() > kCallNumberKept)
        w.lookUpCaller(draft_.customer().tel);
}

// Applies the KindLayout chosen by the service kind, the slot's kind and whether the slot has a
// customer number. Several flags work one way only: false leaves the control as it is, so the
// caller restores the defaults first.
void OrderKindRegion::applyKindLayout(int kind) {
    TfrmJON01& w = window_;
    const KindLayout k = kindLayout(kind, window_.orderSlot.kind(), !window_.orderSlot.customerNo().isEmpty());
    proc_KindLabels(k.telLabel1, k.telLabel2, k.multiOrder, k.deliveryFee, k.addressLabel);
    // An empty label means the branch caption stays as it was.
    if (!k.startBranchLabel.isEmpty())
        w.Panel1->setBranchCaption(k.startBranchLabel);
    w.Panel16->setDeliveryFeeReadOnly(k.deliveryFeeReadOnly);
    w.proc_SideButtons(k.customerInfo, k.dongAndGoodsMenu, k.store, k.customerList, k.errandMenu);
    w.proc_KindPanels(k.startStore, k.secondAddress, k.goodsSearch, k.goodsGrid, k.riderPayment, k.moveButtons,
                      k.quickPayment);
    w.proc_PanelHeights(k.paymentHeight, k.priceHeight, k.goodsGridHeight);
    w.pnlBtnBottom->showPanel(k.buttons);
    if (k.hideStoreCombo)
        w.Panel1->showStoreName(false);
    if (k.hideSecondAddressEdits)
        w.pnlDelivery->showSecondRowEdits(false);
    if (k.hideGoodsName)
        w.pnlGoods->showGoodsName(false);
    w.pnlPayment->showCredit(k.showCredit);
    w.pnlPayment->showMileage(k.showMileage);
    if (k.riderFeeRadiosDisabled)
        w.pnlPayment->setRiderPaymentEnabled(false);
    // Any step other than Show or Close leaves the popup as it is.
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
    // Comes after the hiding above, so a lookup opened here is not hidden again in the same pass.
    if (k.openStoreLookup)
        cxButton13Click();
}

void OrderKindRegion::proc_KindLabels(const QString& telLabel1, const QString& telLabel2, bool multiOrder,
                                      bool deliveryFee, const QString& addressLabel) {
    TfrmJON01& w = window_;
    w.pnlCustomer->showTelCaptions(telLabel1, telLabel2);
    w.pnlDelivery->showRowCaption(addressLabel);
    w.Panel16->showOrderCount(multiOrder);
    w.Panel16->showDeliveryFee(deliveryFee);
}

void OrderKindRegion::cxButton13Click() {
    if (!frmJON019)
        return;
    // The radios tell the kind: the switch presses this button before it records its kind.
    const TfrmJON01& w = window_;
    const bool storeUser = g_UserInfo.storeUser();
    // Stays 0 when neither radio matches, and storeLookupKind gets that 0. Radio 4 gives kind 1
    // for a store user, while other users get kind 1 from radio 1.
    int kind = 0;
    if (draft_.kind().radio == (storeUser ? 4 : 1))
        kind = 1;
    else if (draft_.kind().radio == (storeUser ? 5 : 2))
        kind = 2;
    frmJON019->openForKind(storeLookupKind(kind));
}

// A fee equal to the default passes: with a default of 3000, a level-20 user may enter 3000 but
// not 2900. Other user types pass whatever the fee.
bool OrderKindRegion::func_ServiceFeeCheck() {
    if (g_UserInfo.UserType != QLatin1String("20") || draft_.fees().serviceFee >= g_UserInfo.ServiceFee)
        return true;
    ShowMessageBox(kServiceFeeBelowDefault, QStringLiteral("QMLXI"));
    return false;
}
