/*
 * Keeps the branch, store name and store code combos in step with the four lists in the draft's
 * record. The filling methods mark the branch combo with kBranchComboFilling, write the lists,
 * copy them into the combos through showLists and clear the mark, so the branch handler stays
 * quiet meanwhile. Outside a filling, a changed combo updates the draft first; then the handlers
 * carry its index to the other combos and signal when the errand menu or a customer lookup is
 * wanted. bindDraft must come first, since the filling methods do nothing without a draft.
 */
#include "orders/reception/order_start_region.h"

#include "core/master/master_data.h"
#include "core/session/hosts.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/store_goods_host.h"
#include "core/ui/tool_window.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/draft_binding.h"
#include "orders/reception/goods_tiles.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon30.h"

#include <QScopedValueRollback>
#include <utility>

OrderStartRegion::OrderStartRegion(QWidget* parent) : QFrame(parent) { setupUi(this); }

void OrderStartRegion::bindDraft(OrderDraft& draft, OrderStartHost& host) {
    draft_ = &draft;
    host_ = &host;
    // The draft follows each combo before any handler of the combo runs.
    using namespace draft_binding;
    // Qt runs slots in the order they were connected, so these bindings must stay above the
    // handlers, which read the draft instead of the combo.
    comboItemText<DraftKind>(cboBranch, draft, &DraftKind::branchName);
    comboIndex<DraftKind>(cboBranch, draft, &DraftKind::branchIndex);
    comboText<DraftKind>(cboStoreCode, draft, &DraftKind::storeCode);
    comboText<DraftKind>(cboStore, draft, &DraftKind::storeName);
    text<DraftRoute>(cxMemoStartAddr, draft, &DraftRoute::startMemo);
    connect(cboBranch, &QComboBox::currentIndexChanged, this, &OrderStartRegion::cboBranchPropertiesChange);
    connect(cboStore, &QComboBox::currentIndexChanged, this, &OrderStartRegion::cboStorePropertiesChange);
    connect(cboStoreCode, &QComboBox::currentIndexChanged, this, &OrderStartRegion::cboStoreCodePropertiesChange);
    for (QComboBox* combo : {cboStore, cboStoreCode}) {
        // activated fires for a user's pick only, even of the same item, while currentIndexChanged
        // also follows changes made by code. cboStoreClick runs before storeActivated is passed
        // on.
        connect(combo, &QComboBox::activated, this, &OrderStartRegion::cboStoreClick);
        connect(combo, &QComboBox::activated, this, &OrderStartRegion::storeActivated);
    }
    connect(cboBranch, &QComboBox::activated, this, &OrderStartRegion::branchActivated);
}

void OrderStartRegion::rebuildChoices(bool ownBranch, bool userStores) {
    if (!draft_)
        return;
    OrderRecord& record = draft_->record;
    draft_->editRoute([](DraftRoute& r) { r.startMemo.clear(); });
    draft_->editKind([](DraftKind& k) { k.pickedStore.clear(); });
    setTag(cboBranch, kBranchComboFilling);
    clearLists();
    // ownBranch wins over userStores; with neither, all three combos end up empty.
    if (ownBranch) {
        for (int row = 0; row < g_BranchList.count(); ++row) {
            const TBR_NO_LIST& branch = g_BranchList.at(row);
            // Only the first branch with the user's code is taken, so the list holds one row at
            // most.
            if (branch.BrCode() != g_UserInfo.BrCode)
                continue;
            record.BranchCodes.append(branch.BrCode());
            record.BranchNames.append(branch.BrName());
            break;
        }
    } else if (userStores) {
        for (int row = 0; row < g_StoreList.count(); ++row) {
            const TST_NO_LIST& store = g_StoreList.at(row);
            addStoreRow(store.BrName(), store.BrCode(), store.StName(), store.StCode());
        }
    }
    showLists(true, true, 0);
    setTag(cboBranch, 0);
}

void OrderStartRegion::clearLists() {
    OrderRecord& record = draft_->record;
    for (QStringList* list : {&record.BranchNames, &record.BranchCodes, &record.StoreNames, &record.StoreCodes})
        list->clear();
}

// One row goes into each list, so an index means the same store in all four. A branch with two
// stores therefore appears twice, and selectStoreOfBranch relies on this.
void OrderStartRegion::addStoreRow(const QString& brName, const QString& brCode, const QString& stName,
                                   const QString& stCode) {
    OrderRecord& record = draft_->record;
    record.BranchNames.append(brName);
    record.BranchCodes.append(brCode);
    record.StoreNames.append(stName);
    record.StoreCodes.append(stCode);
}

void OrderStartRegion::showLists(bool branches, bool stores, int selected) {
    const OrderRecord& record = draft_->record;
    QList<std::pair<QComboBox*, const QStringList*>> shown;
    if (branches)
        shown.append({cboBranch, &record.BranchNames});
    if (stores)
        shown.append({{cboStore, &record.StoreNames}, {cboStoreCode, &record.StoreCodes}});
    // Three passes over all combos, because clearing or filling one can change its index and make
    // a handler move another. Selecting last gives each shown combo the wanted row; on an empty
    // combo, setCurrentIndex(0) leaves nothing selected.
    for (const auto& [combo, items] : shown)
        combo->clear();
    for (const auto& [combo, items] : shown)
        combo->addItems(*items);
    for (const auto& [combo, items] : shown)
        combo->setCurrentIndex(selected);
}

void OrderStartRegion::offerChoices(const StoreChoices& choices) {
    if (!draft_)
        return;
    OrderRecord& record = draft_->record;
    setTag(cboBranch, kBranchComboFilling);
    record.BranchNames.clear();
    record.BranchCodes.clear();
    for (const StoreChoice& branch : choices.branches) {
        record.BranchNames.append(branch.name);
        record.BranchCodes.append(branch.code);
    }
    if (!choices.keepStores) {
        record.StoreNames.clear();
        record.StoreCodes.clear();
    }
    // The store is added to the kept list or, without keepStores, becomes its only row.
    if (choices.store) {
        record.StoreNames.append(choices.store->name);
        record.StoreCodes.append(choices.store->code);
    }
    // When the stores are kept and none is added, their combos are not refilled and keep their
    // selection.
    showLists(true, !choices.keepStores || choices.store, 0);
    setTag(cboBranch, 0);
}

void OrderStartRegion::offerLookupBranches(const BranchChoice& choice) {
    if (!draft_)
        return;
    setTag(cboBranch, kBranchComboFilling);
    clearLists();
    draft_->record.BranchCodes = choice.codes;
    draft_->record.BranchNames = choice.names;
    // The store lists are empty here, so choice.selected matters for the branch combo only.
    showLists(true, true, choice.selected);
    setTag(cboBranch, 0);
}

void OrderStartRegion::offerCallerStores(const CallerStores& found) {
    if (!draft_)
        return;
    setTag(cboBranch, kBranchComboFilling);
    clearLists();
    for (const CallerStore& store : found.stores)
        addStoreRow(store.brName, store.brCode, store.stName, store.stCode);
    // One index serves all three combos, as addStoreRow filled their lists row by row.
    showLists(true, true, found.selected);
    setTag(cboBranch, 0);
}

// The branch list becomes the loaded order's one branch in every case with a draft. Code "002"
// also replaces the stores with the order's own, "102" looks that store up in the present list,
// and other codes leave the stores alone. The result is false when no store was shown.
bool OrderStartRegion::showLoaded(const QString& displayCode, const StoreChoice& branch, const StoreChoice& store) {
    if (!draft_)
        return false;
    OrderRecord& record = draft_->record;
    setTag(cboBranch, kBranchComboFilling);
    record.BranchCodes = {branch.code};
    record.BranchNames = {branch.name};
    showLists(true, false, 0);
    // The mark ends before the store combos are touched; it silences only the branch handler.
    setTag(cboBranch, 0);
    if (displayCode == QLatin1String("002")) {
        record.StoreNames = {store.name};
        record.StoreCodes = {store.code};
        showLists(false, true, 0);
        return true;
    }
    if (displayCode == QLatin1String("102")) {
        const int found = int(record.StoreCodes.indexOf(store.code));
        if (found < 0)
            return false;
        cboStore->setCurrentIndex(found);
        cboStoreCode->setCurrentIndex(found);
        return true;
    }
    return false;
}

void OrderStartRegion::selectStoreOfBranch(int index) {
    // Equal counts are taken to mean that the rows belong together. With three branches and no
    // stores, as after offerLookupBranches, the store combos are not moved.
    if (cboBranch->count() != cboStore->count())
        return;
    cboStore->setCurrentIndex(index);
    cboStoreCode->setCurrentIndex(index);
}

void OrderStartRegion::chooseFirstBranch() {
    // A branch already chosen stays. Otherwise the change runs cboBranchPropertiesChange, which
    // may ask for a customer lookup.
    if (cboBranch->currentIndex() < 0 && cboBranch->count() > 0)
        cboBranch->setCurrentIndex(0);
}

void OrderStartRegion::enableBranch() { cboBranch->setEnabled(true); }

void OrderStartRegion::resetBranch() {
    cboBranch->setEnabled(true);
    // If the first branch is already selected, no change signal follows and so no lookup.
    if (cboBranch->count() > 0)
        cboBranch->setCurrentIndex(0);
}

void OrderStartRegion::showAffiliate(bool shown) { pnlStartAffiliate->setVisible(shown); }

void OrderStartRegion::showStoreName(bool shown) { cboStore->setVisible(shown); }

// isHidden reads the combo's own setting, so the answer is right even before the window is on
// screen; isVisible would be false then.
bool OrderStartRegion::storeNameShown() const { return !cboStore->isHidden(); }

void OrderStartRegion::setBranchCaption(const QString& caption) { cxLabel6->setText(caption); }

void OrderStartRegion::placeMemo() {
    // With the affiliate panel at y 0 and 30 high, the memo moves to 30, and a memo 60 high makes
    // the region 90 high. Hidden, the panel takes no room and the memo moves to 0.
    const int top = pnlStartAffiliate->isHidden() ? 0 : pnlStartAffiliate->y() + pnlStartAffiliate->height();
    pnlAddrMemo->move(pnlAddrMemo->x(), top);
    setFixedHeight(top + pnlAddrMemo->height());
}

// Delivery agency is radio 2 for the desk and radio 5 for a store user. draft_ is read unchecked,
// so callers must test it first.
bool OrderStartRegion::deliveryAgency() const {
    const bool storeUser = g_UserInfo.storeUser();
    return ((draft_->kind().radio == 2) && !storeUser) || ((draft_->kind().radio == 5) && storeUser);
}

void OrderStartRegion::btnDongOKClick(int tag) {
    if (!frm_JON30 || !draft_)
        return;
    frm_JON30->Edit5->setText(draft_->kind().storeCode);
    if (frm_JON30->isHidden())
        frm_JON30->show();
    // tag is used as the index of the tab to open.
    frm_JON30->cxTabControl3->setCurrentIndex(tag);
}

void OrderStartRegion::cboBranchPropertiesChange() {
    if (tagOf(cboBranch) == kBranchComboFilling || !draft_)
        return;
    // The stores follow the branch before the kind is looked at, so this happens even where no
    // menu or lookup is asked for.
    selectStoreOfBranch(draft_->kind().branchIndex);
    const bool storeUser = g_UserInfo.storeUser();
    // The desk's kind 2 ends here and its kind 3 asks for the errand menu; everything else,
    // including each store user's choice, asks for the customer lookup.
    if (!storeUser && draft_->kind().radio == 2)
        return;
    if (!storeUser && draft_->kind().radio == 3) {
        emit errandMenuWanted();
        return;
    }
    emit customerLookupWanted();
}

void OrderStartRegion::cboStorePropertiesChange() {
    if (followingStore_)
        return;
    // Moving the code combo runs its handler, which would set this combo in turn; the flag stops
    // that and is restored on leaving the method.
    const QScopedValueRollback following(followingStore_, true);
    const int index = cboStore->currentIndex();
    cboStoreCode->setCurrentIndex(index);
    // While the affiliate panel is visible, the branch follows the store by row.
    if (pnlStartAffiliate->isVisible())
        cboBranch->setCurrentIndex(index);
}

void OrderStartRegion::cboStoreCodePropertiesChange() {
    // Reset ahead of the guard, so the old store's delay also goes when the code changes through
    // the name combo.
    if (draft_)
        draft_->record.DelayMinutes = QStringLiteral("0");
    if (followingStore_)
        return;
    const QScopedValueRollback following(followingStore_, true);
    cboStore->setCurrentIndex(cboStoreCode->currentIndex());
}

void OrderStartRegion::cboStoreClick() {
    if (!draft_ || !deliveryAgency() || !frm_JON30)
        return;
    // The window is shown even when the store turns out to be the one already loaded.
    if (frm_JON30->isHidden())
        ShowBeside(frm_JON30);
    const QString store = draft_->kind().storeCode;
    // DongStoreCode holds the store loaded last, so picking it again does not load its areas and
    // goods a second time.
    if (store.isEmpty() || store == draft_->record.DongStoreCode)
        return;
    draft_->record.DongStoreCode = store;
    frm_JON30->proc_StoreAreaLoad(1, store);
    // A store user gets the store's menu for the start slot; for others the goods board is
    // filtered, if there is one.
    if (g_UserInfo.storeUser()) {
        frm_JON30->storeMenuForSlot(host_->startSlot(), store);
    } else if (StoreGoodsHost* board = host<StoreGoodsHost>()) {
        board->proc_StoreGoodsFilter(1, kDeliveryAgencyGoods, store);
    }
}
