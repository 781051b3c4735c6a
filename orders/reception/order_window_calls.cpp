// The order window's operations for the board and the caller-ID hand-over (order_window.h):
// what the order holds goes to the draft, which the regions' controls show; the rest says
// which controls and regions a user-level operation touches.
#include "core/master/map_files.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/field_note.h"
#include "orders/reception/fee_rules.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon019.h"

#include <QApplication>
#include <initializer_list>

namespace {

constexpr int kShortestDongRecord = 6;  // lbEndAreaFront holds at least "province│district│dong│" beyond this
constexpr int kPanelHeightMargin = 25;
constexpr int kBoxOk = 0;
const QString kOpenedOrderGoods =
    QStringLiteral("수정 중인 주문에 %1의 상품이 있어 가맹점을 %2(으)로 바꿀 수 없습니다.");
const QString kOtherStoresGoods =
    QStringLiteral("주문상품에 %1의 상품이 있습니다.\r\n가맹점을 %2(으)로 바꾸면 그 상품은 지워집니다.\r\n"
                   "가맹점을 바꾸시겠습니까?");

} // namespace

// Each opening puts back the window as it was made, not a list of what an order may have
// left behind: a field or value that a later change adds is blank at the next opening too.
// The order's own state, what the slot keeps and what the regions keep beside the draft goes
// with it; the popup is paired with the window before the slot's first opening and blank then.
void TfrmJON01::startBlank() {
    save.forgetUnfinished();
    pnlCustomer->forgetFoundCustomer();
    orderSlot.clear();
    clearMapSlot(slot());
    if (customerPopup && !blank_.popup) {
        // From the slot's first opening on, the popup's fields are the order's: the blank order
        // takes them as the blank popup shows them.
        PrepareFieldNote(customerPopup);
        blank_.popup = FormState::of(*customerPopup);
        bindCustomerPopup();
        blank_.order = draft.state();
    }
    blank_.form.restoreTo(*this);
    // The corner label names the tab, which keeps its caption when the edit tab takes another order.
    pnlOrderInfoView->showCaption(windowTitle());
    if (customerPopup)
        blank_.popup->restoreTo(*customerPopup);
    draft.restore(blank_.order);
    blankMisses_ = blank_.form.notPutBack(*this);
    if (customerPopup)
        for (const QString& miss : blank_.popup->notPutBack(*customerPopup))
            blankMisses_.append(QStringLiteral("popup ") + miss);
    if (serviceButtons_)
        pnlServiceKind->layoutStoreButtons(*serviceButtons_);
    // A new order is offered the reservation of the time it opens at.
    const QDateTime now = Clock::now();
    draft.editReservation([&now](DraftReservation& r) {
        r.date = now.date();
        r.time = now.time();
    });
}

void TfrmJON01::showReservation(bool visible) { Panel19->showReservation(visible); }

void TfrmJON01::selectServiceKind(OrderService kind) {
    int number = 0;
    if (g_UserInfo.storeUser()) {
        if (kind == OrderService::OrderAgency)
            number = 4;
        else if (kind == OrderService::DeliveryAgency)
            number = 5;
    } else {
        number = kind == OrderService::OrderAgency ? 1 : kind == OrderService::DeliveryAgency ? 2 : 3;
    }
    if (QRadioButton* radio = pnlServiceKind->radio(number))
        cxRadioButton1Click(radio);
}

void TfrmJON01::showEditButtons() {
    pnlBtnBottom->showEditPanel();
}

void TfrmJON01::clearForNewOrder() {
    proc_ScreenClear(true, true);
    proc_FocusEditClear();
}

void TfrmJON01::resetCustomerPopup() { pnlCustomer->customerPopupReset(); }

void TfrmJON01::showForState(bool newOrder) {
    show();
    if (g_UserInfo.storeUser()) {
        pnlServiceKind->setDeskChoiceEnabled(false);
        pnlCustomer->focusTel();
    } else if (newOrder) {
        pnlCustomer->focusTel();
        // 접수 without a ring starts with the store: 가맹점조회, shown beside the form, takes the
        // keys, so that Down and Enter pick one (a ring's windows leave them in the form).
        if (frmJON019)
            frmJON019->takeKeys();
    } else {
        pnlServiceKind->setStoreChoiceEnabled(false);
    }
}

void TfrmJON01::openForEdit(const QString& orderNo, const QString& dayMode, const QString& state, bool settled,
                            bool withGoods) {
    pnlBtnBottom->setSettled(settled);
    // The popup shows the order's customer once the load looks it up. The window's clearing
    // before the load leaves the popup alone, so the popup is emptied first.
    resetCustomerPopup();
    edit.proc_OrderEditOpen(orderNo, dayMode, state, withGoods);
    // The opened order takes the keys, as a new one does, so that 수정(F7) and 종료(F8) act at
    // once instead of in the board's list the double click came from (or in a lookup window
    // the load showed).
    if (!windowTitle().isEmpty() && isVisible()) {
        activateWindow();
        pnlCustomer->focusTel();
        // The customer's popup, where the order's kind shows it, is what the desk reads first:
        // it has the keys, so that Escape or Alt+F4 puts it away (not the program) and the
        // keys come back here.
        if (customerPopup && customerPopup->isVisible())
            customerPopup->activateWindow();
    }
}

void TfrmJON01::releaseEditLock() { edit.Proc_ConfSlip_Select(QStringLiteral("2")); }

QString TfrmJON01::unsavedEditOf() const { return edit.changedSinceLoad() ? orderSlot.orderNo() : QString(); }

void TfrmJON01::lookUpCaller(const QString& telNo) {
    draft.editCustomer([&](DraftCustomer& c) { c.tel = telNo; });
    pnlCustomer->lookUpByTel();
}

void TfrmJON01::lookUpOrderer(const QString& telNo) {
    draft.editCustomer([&](DraftCustomer& c) { c.secondTel = telNo; });
    pnlCustomer->lookUpBySecondTel();
}

void TfrmJON01::setCallNumbers(const QString& dialledNo, const QString& callingNo) {
    draft.editCustomer([&](DraftCustomer& c) {
        c.tel = dialledNo;
        c.secondTel = callingNo;
    });
}

void TfrmJON01::takeCall(const QString& callingNo, const QString& dialledNo) {
    pnlCustomer->proc_CidCallTake(callingNo, dialledNo);
    // A ring opens a store user's order as 접수 does: with the store's neighbourhoods shown,
    // not an empty list until 전체 is pressed.
    if (g_UserInfo.storeUser())
        Panel1->cboStoreClick();
    // Whatever the ring showed beside the form, the desk goes on typing in it.
    pnlCustomer->focusCustomerNumber();
}

void TfrmJON01::fillStoreChoices(const StoreChoices& choices) { Panel1->offerChoices(choices); }

QString TfrmJON01::currentStoreCode() const { return draft.kind().storeCode; }

bool TfrmJON01::storeChoiceShown() const { return Panel1->storeNameShown(); }

bool TfrmJON01::storeOrderAgencyChosen() const { return draft.kind().radio == 4; }

bool TfrmJON01::orderAgencyChosen() const { return draft.kind().radio == (g_UserInfo.storeUser() ? 4 : 1); }

void TfrmJON01::pickOrderAgencyStore(const QString& storeCode) {
    draft.editKind([&storeCode](DraftKind& k) { k.pickedStore = storeCode; });
    // Goods already taken keep their store's pickup: the order goes out from there.
    if (!Panel16->showGoodsPickup()) {
        const QString pickup = orderAgencyPickup(storeCode);
        draft.editRoute([&pickup](DraftRoute& r) { r.startMemo = pickup; });
    }
    pnlCustomer->setLookupStoreCode(storeCode);
    // The keys go on where they would after the customer's lookup: to what the route lacks,
    // else the memo, from which Enter leads to 상품명.
    if (isVisible()) {
        activateWindow();
        if (!pnlDelivery->focusMissingAddress())
            focusMemo();
    }
}

bool TfrmJON01::storePickAgreed(const QString& storeCode, const QString& storeName) {
    QStringList others = pnlGoods->otherStoresOf(storeCode);
    // An opened order keeps the goods it was stored with whatever its grid shows (an update with
    // no goods lines leaves them): its goods of another store refuse the pick.
    if (openedForChange()) {
        for (const LoadedGoodsRow& row : draft.loaded().goods) {
            const QString code = row.storeCode.trimmed();
            if (code.isEmpty() || code == storeCode)
                continue;
            const qsizetype at = g_StoreCodesB.indexOf(code);
            const QString name = at >= 0 && at < g_StoreListB().count() ? g_StoreListB().at(int(at)).StName() : code;
            if (!name.isEmpty() && !others.contains(name))
                others.append(name);
        }
        if (others.isEmpty())
            return true;
        ShowMessageBox(kOpenedOrderGoods.arg(others.join(QStringLiteral(", ")), storeName), kBoxInfo);
        return false;
    }
    if (others.isEmpty())
        return true;
    if (ShowMessageBox(kOtherStoresGoods.arg(others.join(QStringLiteral(", ")), storeName), kBoxQuestion) != kBoxOk)
        return false;
    pnlGoods->dropOtherStoresGoods(storeCode);
    return true;
}

void TfrmJON01::takeKeysAfterStorePick() {
    if (!isVisible() || isAncestorOf(QApplication::focusWidget()))
        return;
    pnlCustomer->focusCustomerNumber();
}

int TfrmJON01::orderPanelHeight() const {
    return pnlOrderInfoView->height() + pnlBtnBottom->y() + pnlBtnBottom->panelHeight() + kPanelHeightMargin;
}

int TfrmJON01::saveButtonsBottom() const {
    return pnlBtnBottom->mapTo(this, QPoint(0, pnlBtnBottom->height())).y();
}

void TfrmJON01::layoutServiceButtons(const ServiceButtonsLayout& layout) {
    serviceButtons_ = layout;
    pnlServiceKind->layoutStoreButtons(layout);
}

void TfrmJON01::restoreDong(const QString& dong) {
    pnlDelivery->restoreDong(dong);
}

bool TfrmJON01::hasDestinationDong() const { return draft.route().destFront.size() > kShortestDongRecord; }

QString TfrmJON01::destinationDong() const { return record.AddrSigungu + QLatin1Char(' ') + record.AddrDong; }

void TfrmJON01::setDestination(const DestinationSpot& spot) {
    record.AddrPlace = spot.place;
    draft.editRoute([&](DraftRoute& r) {
        r.row1.x = spot.x;
        r.row1.y = spot.y;
        r.destReal = spot.realLabel;
    });
    pnlDelivery->setRowDetailName(1, spot.detailLabel);
    pnlDelivery->refreshRowMemo(1);
    proc_DistanceCharge();
}

void TfrmJON01::clearForcedRider() { Panel19->dropForcedRider(); }
