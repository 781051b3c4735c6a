/*
 * Builds the sales window from three settlement lists and a card-sales tab, and opens their detail
 * and withdrawal dialogs. The constructor creates the pages, connects them, sets periods, fills
 * combos and then store lists, and for a store user searches at once. Menu rights act in three
 * places: applyMenuRights chooses the tabs, showEvent hides buttons, and showDetailButton decides
 * again when a page switches between day and month. A detail request passes onDetailRequested and
 * ends in openCashDetail, which takes its codes and dates from the row or, without one, from the
 * page's choice.
 */
#include "reports/tfrm_sel.h"

#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/widget_routines.h"
#include "reports/card_sales_page.h"
#include "reports/period_lists.h"
#include "reports/portal_windows.h"
#include "reports/settle_page.h"
#include "reports/settlement_rules.h"
#include "reports/store_picker.h"
#include "reports/tfrm_sel20.h"
#include "reports/tfrm_sel21.h"
#include "reports/tfrm_sel22.h"

#include <QCursor>
#include <QMenu>
#include <QTabWidget>

// A QPointer, because the window deletes itself on closing; it then reads null instead of pointing
// at freed memory.
QPointer<TfrmSEL> frmSEL;

namespace {

constexpr int kCardSalesRight = 78;    // menu position of the card-sales tab
constexpr int kBranchDetailRight = 90201;
constexpr int kWithdrawalRight = 90202;
constexpr int kStoreDetailRight = 90301;

// Takes a menu code such as 90201 and looks up its position first. kCardSalesRight is a position
// already and goes straight to menuRight; passing it through here would translate it twice.
bool rightOf(int code) { return menuRight(menuPositionOf(code)); }

// The order here is the order of the tabs. pages_ is indexed by the enum value instead, so
// reordering this list moves tabs without mixing up the pages.
const settle::Grid kGrids[] = {settle::Grid::StoreSell, settle::Grid::BranchCash, settle::Grid::StoreCash};

} // namespace

TfrmSEL::TfrmSEL(QWidget* owner) : ListWindow(QStringLiteral("frmSEL"), owner) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("frmSEL"));
    setWindowTitle(QStringLiteral("매출"));
    // Closed feature windows free themselves, their dialogs with them; the next opening
    // creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    pages()->setObjectName(QStringLiteral("cxPageControl1"));
    for (settle::Grid grid : kGrids) {
        // The pane has to exist before its page, so the spec gets a function that looks the page
        // up later. It must not be called before the page is stored in pages_ below.
        ListPane* pane = addPane(SettlePage::paneSpec(grid, [this, grid] { return page(grid); }));
        auto* tab = new SettlePage(grid, pane);
        pages_.at(size_t(grid)) = tab;
        connect(tab, &SettlePage::detailRequested, this,
                [this, grid](int record, bool doubleClick) { onDetailRequested(grid, record, doubleClick); });
        connect(tab->radDay, &QRadioButton::toggled, this, [this, grid] { showDetailButton(grid); });
    }
    connect(page(settle::Grid::BranchCash), &SettlePage::withdrawalRequested, this, &TfrmSEL::btnBranchReqMoneyClick);
    // Browser windows of an earlier settlement window are left to themselves.
    ClearPortalWindows();
    SettlePage* storeCash = page(settle::Grid::StoreCash);
    connect(storeCash->btnCardCertain, &QPushButton::clicked, this, [] { OpenPortal(Portal::CardSales); });
    connect(storeCash->btnCardCertainKoces, &QPushButton::clicked, this, [] { OpenPortal(Portal::Koces); });
    connect(storeCash->ButtonCardCertainKsNet, &QPushButton::clicked, this, [] { OpenPortal(Portal::KsNet); });
    // The card sales have a tab of their own beside the three lists.
    cardSales_ = new CardSalesPage(addPane(CardSalesPage::paneSpec(CardSalesPage::deposits())), CardSalesPage::deposits());
    connect(cardSales_, &CardSalesPage::dayDetailRequested, this, &TfrmSEL::ButtonCardOKDetailClick);

    // One menu serves all four pages. It does not know which button opened it, so MenuItem1Click
    // finds the page by the current tab.
    presets_ = NewDatePresetMenu(this, [this](int tag) { MenuItem1Click(tag); });
    const auto dropPresets = [this] { presets_->popup(QCursor::pos()); };
    for (SettlePage* tab : pages_)
        connect(tab->btnPreset, &QToolButton::clicked, this, dropPresets);
    connect(cardSales_->btnPreset, &QToolButton::clicked, this, dropPresets);

    // proc_GridsInit, then the lists of the three tabs.
    for (SettlePage* tab : pages_)
        tab->setDefaultPeriod();
    // The branch combos come before the store lists, since fillStoreList asks for the stores of
    // the branch code selected there.
    proc_HdBrCombosReload();
    for (settle::Grid grid : {settle::Grid::StoreSell, settle::Grid::StoreCash})
        page(grid)->fillStoreList();
    cardSales_->fillStoreList();
    // A store sees its own figures at once.
    if (g_UserInfo.storeUser()) {
        // Only these two lists go by store. chooseFirst fills in the store without searching and
        // returns false on an empty list, in which case the page is left unsearched.
        for (settle::Grid grid : {settle::Grid::StoreSell, settle::Grid::StoreCash})
            if (page(grid)->stores()->chooseFirst())
                page(grid)->search();
    }
    applyMenuRights();
    frmSEL = this;
}

TfrmSEL20* TfrmSEL::detailDialog() const { return detail_; }

TfrmSEL21* TfrmSEL::withdrawalDialog() const { return withdrawal_; }

TfrmSEL22* TfrmSEL::dayDetailDialog() const { return dayDetail_; }

void TfrmSEL::ButtonCardOKDetailClick(int record) {
    OwnedDialog(dayDetail_, this)->openOnDay(cardSales_->detailOrigin(record));
}

void TfrmSEL::proc_BranchRefresh() {}

void TfrmSEL::proc_HdBrCombosReload() {
    for (SettlePage* tab : pages_)
        tab->reloadCombos();
    cardSales_->reloadCombos(QStringLiteral("N"), QStringLiteral("Y"));
}

void TfrmSEL::branchSelectionRefresh() { proc_BranchRefresh(); }

void TfrmSEL::reloadAfterResync() { proc_HdBrCombosReload(); }

// Users other than stores get the branch cash tab and, with the right, card sales; store users get
// the store sales tab, with card sales by the service flag. The store cash tab is not touched
// here.
void TfrmSEL::applyMenuRights() {
    QWidget* storeSell = page(settle::Grid::StoreSell)->pane();
    QWidget* branchCash = page(settle::Grid::BranchCash)->pane();
    if (!g_UserInfo.storeUser()) {
        setPageVisible(pages(), storeSell, false);
        setPageVisible(pages(), branchCash, true);
        setPageVisible(pages(), cardSales_->pane(), menuRight(kCardSalesRight));
    } else {
        setPageVisible(pages(), storeSell, true);
        setPageVisible(pages(), branchCash, false);
        // A flag that is neither "Y" nor "N" leaves the card-sales tab as it was.
        if (g_StoreCardServiceFlag == QLatin1String("Y"))
            setPageVisible(pages(), cardSales_->pane(), true);
        else if (g_StoreCardServiceFlag == QLatin1String("N"))
            setPageVisible(pages(), cardSales_->pane(), false);
    }
    firstVisiblePage(pages());
}

void TfrmSEL::showEvent(QShowEvent* event) {
    ListWindow::showEvent(event);
    // The rights only hide; the day and month choice shows the detail buttons again.
    SettlePage* branch = page(settle::Grid::BranchCash);
    // Each missing right takes away its own buttons: the withdrawal right also governs both export
    // buttons, while the detail rights affect one button each. Nothing is shown here, so a button
    // already hidden for another reason stays hidden.
    SettlePage* store = page(settle::Grid::StoreCash);
    if (!rightOf(kBranchDetailRight))
        branch->btnDetail->hide();
    if (!rightOf(kWithdrawalRight)) {
        branch->btnReqMoney->hide();
        branch->btnExcel->hide();
        store->btnExcel->hide();
    }
    if (!rightOf(kStoreDetailRight))
        store->btnDetail->hide();
}

// On the branch page the button is set both ways: hidden for months or without the right, shown
// otherwise. On the store page this only brings it back for days when the right is there; in the
// other cases the button is left as it is. Store sales have no case here.
void TfrmSEL::showDetailButton(settle::Grid grid) {
    SettlePage* tab = page(grid);
    if (grid == settle::Grid::BranchCash)
        tab->btnDetail->setVisible(!tab->monthly() && rightOf(kBranchDetailRight));
    else if (grid == settle::Grid::StoreCash && !tab->monthly() && rightOf(kStoreDetailRight))
        tab->btnDetail->show();
}

// The page is found by comparing the current tab's text with each pane's caption. The captions
// must therefore differ from one another and match the tab texts, or the preset changes the wrong
// dates or none.
void TfrmSEL::MenuItem1Click(int tag) {
    const QString caption = pages()->tabText(pages()->currentIndex());
    for (SettlePage* tab : pages_)
        if (tab->pane()->spec().caption == caption)
            SetDateRange(tab->dtpFrom, tab->dtpTo, tag);
    if (cardSales_->pane()->spec().caption == caption)
        SetDateRange(cardSales_->dtpFrom, cardSales_->dtpTo, tag);
}

// A request that is not a double click needs no test here, as the rights already hide the detail
// button. A double click on a row goes around that button and is checked again; store users may
// always open their own store cash detail. Requests from the store sales list are ignored.
void TfrmSEL::onDetailRequested(settle::Grid grid, int record, bool doubleClick) {
    if (grid == settle::Grid::BranchCash) {
        if (!doubleClick || rightOf(kBranchDetailRight))
            proc_BranchCashDetail(record);
    } else if (grid == settle::Grid::StoreCash) {
        if (!doubleClick || rightOf(kStoreDetailRight) || g_UserInfo.storeUser())
            proc_StoreCashDetail(record);
    }
}

void TfrmSEL::proc_BranchCashDetail(int record) {
    openCashDetail(page(settle::Grid::BranchCash), record, QStringLiteral("BRANCH"));
}

void TfrmSEL::proc_StoreCashDetail(int record) {
    openCashDetail(page(settle::Grid::StoreCash), record, QStringLiteral("STORE"));
}

void TfrmSEL::openCashDetail(SettlePage* tab, int record, const QString& kind) {
    const ListGridModel* model = tab->pane()->model();
    // Separates a request for a row from one for the page's current choice: with 10 records, 0 to
    // 9 are rows, while -1 or 10 falls back to the combos and the chosen store.
    const bool row = record >= 0 && record < model->recordCount();
    settle::DetailDates dates;
    if (row) {
        // A monthly row has no ledger of one day.
        const auto fromRow = settle::detailDates(model->value(record, model->column(settle::dateColumn(tab->grid()))));
        if (!fromRow)
            return;
        dates = *fromRow;
    } else {
        dates = settle::detailDatesNow();
    }
    const bool store = kind == QLatin1String("STORE");
    const ProcSchema& reply = settle::replySchema(tab->grid());
    // Reads a hidden value of the row by its name in the server's reply. It is valid only when row
    // is true, so each use below sits behind that test.
    const auto raw = [&](QAnyStringView column) { return model->value(record, model->rawColumn(reply.column(column))); };

    TfrmSEL20* dialog = OwnedDialog(detail_, this);
    dialog->dtpFrom->setDate(QDate::fromString(dates.from, QStringLiteral("yyyy-MM-dd")));
    dialog->dtpTo->setDate(QDate::fromString(dates.to, QStringLiteral("yyyy-MM-dd")));
    dialog->DetailHdCode = row ? raw(u"hdCode") : tab->cboHdCode->currentText();
    dialog->DetailBrCode = row ? raw(u"brCode") : tab->cboBrCode->currentText();
    // Left empty for the branch kind, so a store code from an earlier opening of a reused dialog
    // is not carried over.
    dialog->DetailStCode = store ? (row ? raw(u"stCode") : tab->chosenStoreCode()) : QString();
    dialog->DetailOffset = QStringLiteral("0");
    dialog->DetailKind = kind;
    dialog->setKind(kind);
    // The branch is selected before its store list is filled, and the store edits are written
    // after both, because filling a store list empties the edits beside it.
    dialog->proc_BranchSelect(dialog->DetailBrCode);
    if (store)
        dialog->proc_StoreListFill(dialog->DetailBrCode);
    dialog->edtStoreCode->setText(tab->chosenStoreCode());
    dialog->edtStoreName->setText(tab->edtStoreName->text());
    // Without a chosen store on the page, the first of the branch's stores is taken, if there is
    // one.
    if (store && tab->chosenStoreCode().isEmpty())
        dialog->stores()->chooseFirst();
    // Searches before the dialog is shown, with all its fields and codes already set.
    dialog->proc_CashDetailSearch(false);
    ShowOwnedDialog(dialog);
}

void TfrmSEL::btnBranchReqMoneyClick() {
    TfrmSEL21* dialog = OwnedDialog(withdrawal_, this);
    // Clears what an earlier request left in the dialog, so it has to come before the new kind,
    // code and branch are set.
    dialog->proc_InputClear();
    dialog->ReqKind = QStringLiteral("1");
    dialog->ReqCode = g_UserInfo.BrCode;
    bool found = false;
    // Looks for the user's own branch and stops at the first match; the code and name edits stay
    // empty when the list does not hold it.
    for (int r = 0; r < g_BranchList.count() && !found; ++r) {
        const TBR_NO_LIST branch = g_BranchList.at(r);
        if (branch.BrCode() == g_UserInfo.BrCode) {
            dialog->edtBrCode->setText(branch.BrCode());
            dialog->edtBrName->setText(branch.BrName());
            found = true;
        }
    }
    // The bank details are loaded even when the branch was not found, since that call stands
    // first; the dialog opens only when both succeeded.
    if (dialog->proc_BankInfoLoad() && found)
        ShowOwnedDialog(dialog);
}
