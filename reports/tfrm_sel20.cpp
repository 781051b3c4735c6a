/*
 * Shows the cash movements of one branch or one store and fetches them in portions. A search takes
 * the branch, the store and the dates from the controls, copies them into the Detail fields,
 * builds the call from those and hands it to the list pane. The pane reports each row it adds back
 * into DetailOffset, which is where the next appending search starts. Whether the store panel is
 * shown decides which of the two ledgers is asked for, so setKind or a matching DetailKind has to
 * come before a search.
 */
#include "reports/tfrm_sel20.h"

#include "core/grid/list_search.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/text/number_text.h"
#include "core/text/text_routines.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/widget_routines.h"
#include "reports/period_lists.h"
#include "reports/settlement_figures.h"
#include "reports/settlement_rules.h"
#include "reports/store_picker.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

// Points to the dialog created last and turns null by itself when that dialog is destroyed.
QPointer<TfrmSEL20> frmSEL20;

namespace {

const QString kStoreKind = QStringLiteral("STORE");
const QString kBranchKind = QStringLiteral("BRANCH");

// The ledger replies of a branch and of a store answer alike.
const ProcSchema& ledgerSchema() { return procSchema(u"SP_CSC_0703_V_20131004"); }

// The column order has to match the nine cells movementRecord returns; only the second caption
// depends on the kind of ledger.
ListGridSpec ledgerSpec(bool store) {
    using C = ListColumn;
    ListGridSpec spec;
    spec.columns = {C::text(QStringLiteral("순번"), 50),
                    C::text(store ? QStringLiteral("가맹점명") : QStringLiteral("지사명"), 120),
                    C::text(QStringLiteral("일시"), 140),
                    C::text(QStringLiteral("항목"), 120),
                    C::text(QStringLiteral("입출금금액"), 90),
                    C::text(QStringLiteral("지사캐쉬잔액"), 100),
                    C::text(QStringLiteral("메모"), 160),
                    C::text(QStringLiteral("접수번호"), 100),
                    C::text(QStringLiteral("처리자"), 80)};
    // The reply row follows hidden.
    spec.rawColumns = int(ledgerSchema().columns.size());
    return spec;
}

// A movement as a row of the ledger: its running number, the reply's columns with the
// amounts rounded and grouped.
ListRecordValues movementRecord(const Row& fields, int number) {
    const WireRow reply(ledgerSchema(), fields);
    return {{QString::number(number), reply[u"unitName"], reply[u"movedAt"], reply[u"item"],
             groupedNumber(settle::roundedAmount(reply[u"amount"])),
             groupedNumber(settle::roundedAmount(reply[u"balance"])), reply[u"memo"], reply[u"orderNo"],
             reply[u"handler"]},
            fields};
}

} // namespace

TfrmSEL20::TfrmSEL20(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    ListFormSpec ledger;
    ledger.grid = ledgerSpec(false);
    ledger.readRow = movementRecord;
    ledger.call.noDataText = QStringLiteral("캐쉬상세정보를 불러오는데 실패하였습니다.\r\n");
    // Every added row overwrites DetailOffset, so the last one wins: after a portion ending at
    // sequence number 1500, the next appending search sends 1500.
    ledger.portions = {.endText = kNoMoreRows,
                       .rowAdded = [this](const Row& row) { DetailOffset = WireRow(ledgerSchema(), row)[u"seq"]; }};
    pane_ = new ListFormPane(std::move(ledger), {.view = cxGridCashDetail}, this);
    stores_ = new StorePicker(cxGridStoreCashList, edtStoreName, edtStoreCode);
    cxGridCashDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridCashDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    PairComboLists(cboHDBR_StoreCash, cboHDBR2_StoreCash);
    proc_BrCombosReload();

    presets_ = NewDatePresetMenu(this, [this](int tag) { SetDateRange(dtpFrom, dtpTo, tag); });
    // A ledger detail spans a week at most: no month presets.
    for (QAction* item : presets_->actions())
        item->setVisible(item->data().toInt() < 31);
    connect(cxButton1, &QToolButton::clicked, this, [this] { presets_->popup(QCursor::pos()); });

    // A new search has to start from offset 0. proc_CashDetailSearch does not reset the offset
    // itself, so another caller passing false must set it first.
    connect(btnStoreCash, &QPushButton::clicked, this, [this] {
        DetailOffset = QStringLiteral("0");
        proc_CashDetailSearch(false);
    });
    connect(btnStoreSellDetail, &QPushButton::clicked, this, [this] { proc_CashDetailSearch(true); });
    connect(cxButton7, &QPushButton::clicked, this, &QDialog::hide);
    connect(cboHDBR_StoreCash, &QComboBox::activated, this,
            [this] { proc_StoreListFill(cboHDBR2_StoreCash->currentText()); });
    connect(btnStoreDayCashSearch, &QPushButton::clicked, this,
            [this] { proc_StoreListFill(cboHDBR2_StoreCash->currentText()); });
    // Goes through the button rather than the search, so that the offset is reset here too.
    connect(stores_, &StorePicker::searchAsked, btnStoreCash, &QPushButton::click);
    frmSEL20 = this;
}

// Both lists are filled in the same pass, so one index means the same branch in each. The earlier
// choice is lost: the first branch is chosen again, or none when the table is empty.
void TfrmSEL20::proc_BrCombosReload() {
    cboHDBR_StoreCash->clear();
    cboHDBR2_StoreCash->clear();
    for (int r = 0; r < g_BranchList.count(); ++r) {
        const TBR_NO_LIST branch = g_BranchList.at(r);
        cboHDBR_StoreCash->addItem(branch.BrName());
        cboHDBR2_StoreCash->addItem(branch.BrCode());
    }
    cboHDBR_StoreCash->setCurrentIndex(cboHDBR_StoreCash->count() > 0 ? 0 : -1);
}

void TfrmSEL20::reloadAfterResync() { proc_BrCombosReload(); }

// Looks the code up in the code list but moves the name list, and relies on the pairing made in
// the constructor to bring the code list along. Of duplicate codes the first is taken.
void TfrmSEL20::proc_BranchSelect(const QString& branchCode) {
    const int at = cboHDBR2_StoreCash->findText(branchCode, Qt::MatchExactly);
    cboHDBR_StoreCash->setCurrentIndex(at >= 0 ? at : (cboHDBR_StoreCash->count() > 0 ? 0 : -1));
}

void TfrmSEL20::proc_StoreListFill(const QString& branchCode) {
    stores_->fill(branchCode, edtSearchStoreCash->text());
}

// The grid is rebuilt only when the kind really changes. storeLedger_ starts as false to agree
// with the branch grid the constructor sets up.
void TfrmSEL20::setKind(const QString& kind) {
    const bool store = kind == kStoreKind;
    if (store != storeLedger_) {
        storeLedger_ = store;
        pane_->setGrid(ledgerSpec(store));
    }
    showStorePanel(store);
}

void TfrmSEL20::showStorePanel(bool shown) {
    pnlStore->setVisible(shown);
    lblStore->setVisible(shown);
    edtStoreName->setVisible(shown);
}

// Applies the panel state for the DetailKind set by the opener; any other text leaves the panel as
// it was.
void TfrmSEL20::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (DetailKind == kBranchKind)
        showStorePanel(false);
    else if (DetailKind == kStoreKind)
        showStorePanel(true);
}

ListGrid* TfrmSEL20::ledger() const {
    return pane_->grid();
}

// Starts a new ledger or continues the present one. The dates and the store are read again for an
// appending search as well, so only DetailOffset carries over from the portion before.
void TfrmSEL20::proc_CashDetailSearch(bool append) {
    DetailBrCode = cboHDBR2_StoreCash->currentText();
    // isVisibleTo asks whether the panel would show with the dialog, so the answer is right even
    // while the dialog itself is still hidden.
    if (pnlStore->isVisibleTo(this)) {
        DetailStCode = edtStoreCode->text().trimmed();
        // A store ledger cannot be asked for without a store code. The message appears only if
        // there are stores to pick from; with an empty list the search ends silently.
        if (DetailStCode.isEmpty()) {
            if (!stores_->isEmpty())
                ShowMessageBox(QStringLiteral("선택된 가맹점이 없습니다."), kBoxError);
            return;
        }
    } else {
        // An empty store code is what selects the branch ledger below, so a code left from an
        // earlier store search must go.
        DetailStCode.clear();
    }
    const settle::Refusal refused = settle::checkDetailDates(dtpFrom->text(), dtpTo->text());
    if (refused) {
        ShowMessageBox(refused.text, refused.category);
        return;
    }
    DetailDateFrom = RemoveChar("-", dtpFrom->text());
    DetailDateTo = RemoveChar("-", dtpTo->text());

    const bool store = !DetailStCode.isEmpty();
    ProcCall call(store ? QStringLiteral("SP_CSC_0706_V_20131004") : QStringLiteral("SP_CSC_0703_V_20131004"));
    call.set(u"hdCode", DetailHdCode).set(u"brCode", DetailBrCode);
    if (store)
        call.set(u"stCode", DetailStCode);
    call.set(u"startDate", DetailDateFrom).set(u"offset", DetailOffset).set(u"endDate", DetailDateTo);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("cash_detail_list"));
    // The second argument is the reverse of append: true for a new search, which empties the grid
    // first.
    pane_->appendPages(call, !append);
}
