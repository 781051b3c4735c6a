/*
 * Keeps the start point's branch, store name and store code combos in step and turns the user's
 * choice into follow-up work: the customer's lookup, the errand menu or the
 * deliverable-neighbourhood window. The store combos' text passes through the draft, and the
 * handlers read the chosen code and branch index from there, so the draft has to be up to date
 * before they run. Which follow-up applies depends on the service radio and on whether a store
 * user is logged in.
 */
#include "orders/reception/order_start_stores.h"

#include "core/session/hosts.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/store_goods_host.h"
#include "orders/reception/draft_binding.h"
#include "orders/reception/goods_tiles.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <QScopedValueRollback>

void OrderStartStores::bindDraft() {
    TfrmJON01& w = window_;
    using namespace draft_binding;
    comboText<DraftKind>(w.cboStoreCode, draft_, &DraftKind::storeCode);
    comboText<DraftKind>(w.cboStore, draft_, &DraftKind::storeName);
}

void OrderStartStores::connectControls() {
    TfrmJON01& w = window_;
    connect(w.btnDongOK, &QPushButton::clicked, this, [this] { btnDongOKClick(0); });
    connect(w.cxButton15, &QPushButton::clicked, this, [this] { btnDongOKClick(1); });
    connect(w.cboBranch, &QComboBox::currentIndexChanged, this, [this] { cboBranchPropertiesChange(); });
    connect(w.cboStore, &QComboBox::currentIndexChanged, this, [this] { cboStorePropertiesChange(); });
    connect(w.cboStoreCode, &QComboBox::currentIndexChanged, this, [this] { cboStoreCodePropertiesChange(); });
    // Qt emits activated for a user's pick alone, so setting these combos from code does not load
    // the store's area.
    for (QComboBox* combo : {w.cboStore, w.cboStoreCode})
        connect(combo, &QComboBox::activated, this, [this] { cboStoreClick(); });
}

// The radio number differs by user: 2 for the desk, 5 for a store user. Radio 2 with a store user
// logged in therefore gives false.
bool OrderStartStores::deliveryAgency() const {
    const bool storeUser = g_UserInfo.storeUser();
    return ((draft_.kind().radio == 2) && !storeUser) || ((draft_.kind().radio == 5) && storeUser);
}

void OrderStartStores::btnDongOKClick(int tag) {
    if (!frm_JON30)
        return;
    frm_JON30->Edit5->setText(draft_.kind().storeCode);
    if (frm_JON30->isHidden())
        frm_JON30->show();
    frm_JON30->cxTabControl3->setCurrentIndex(tag);
}

void OrderStartStores::cboBranchPropertiesChange() {
    TfrmJON01& w = window_;
    if (tagOf(w.cboBranch) == kBranchComboFilling)
        return;
    // Equal counts are taken to mean that both lists run in parallel, so one index fits all three
    // combos. With different counts the store stays as it was.
    if (w.cboBranch->count() == w.cboStore->count()) {
        w.cboStore->setCurrentIndex(draft_.kind().branchIndex);
        w.cboStoreCode->setCurrentIndex(draft_.kind().branchIndex);
    }
    const bool storeUser = g_UserInfo.storeUser();
    if (!storeUser && draft_.kind().radio == 2)
        return;
    if (!storeUser && draft_.kind().radio == 3) {
        w.proc_ErrandMenuShow(false);
        return;
    }
    w.proc_CustomerSelect(1, false);
}

void OrderStartStores::cboStorePropertiesChange() {
    TfrmJON01& w = window_;
    if (followingStore_)
        return;
    const QScopedValueRollback following(followingStore_, true);
    const int index = w.cboStore->currentIndex();
    w.cboStoreCode->setCurrentIndex(index);
    // This can run the branch handler, which sets the store combos again; followingStore_ is still
    // true then and ends the round.
    if (w.pnlStartAffiliate->isVisible())
        w.cboBranch->setCurrentIndex(index);
}

void OrderStartStores::cboStoreCodePropertiesChange() {
    TfrmJON01& w = window_;
    // Stands before the guard on purpose of effect: the delay returns to "0" also when this combo
    // merely follows the store name.
    record_.DelayMinutes = QStringLiteral("0");
    if (followingStore_)
        return;
    const QScopedValueRollback following(followingStore_, true);
    w.cboStore->setCurrentIndex(w.cboStoreCode->currentIndex());
}

void OrderStartStores::cboStoreClick() {
    TfrmJON01& w = window_;
    if (!deliveryAgency() || !frm_JON30)
        return;
    if (frm_JON30->isHidden())
        frm_JON30->show();
    const QString store = draft_.kind().storeCode;
    // The window has already been shown above, so picking the same store again brings it back
    // without loading the area a second time.
    if (store.isEmpty() || store == record_.DongStoreCode)
        return;
    record_.DongStoreCode = store;
    frm_JON30->proc_StoreAreaLoad(1, store);
    if (g_UserInfo.storeUser()) {
        frm_JON30->storeMenuForSlot(w.slot(), store);
    } else if (StoreGoodsHost* board = host<StoreGoodsHost>()) {
        board->proc_StoreGoodsFilter(1, kDeliveryAgencyGoods, store);
    }
}
