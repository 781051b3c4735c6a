/*
 * Runs a detail list for one store and a period, set up by a CardDetailDef that supplies names,
 * columns and procedure. The branch choice and the filter decide the store list, the store edits
 * and dates decide the request, and search() checks them, asks paging_ for the offset and appends
 * the reply to the pane. Openers set branch, store and period first and then call openFresh(). The
 * store picker has to exist before the first branch fill, which uses it.
 */
#include "reports/card_detail_dialog.h"

#include "core/grid/list_search.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/text/text_routines.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/list_grid.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/widget_routines.h"
#include "core/ui/busy_cursor.h"
#include "reports/period_lists.h"
#include "reports/store_picker.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

CardDetailDialog::CardDetailDialog(CardDetailDef def, QWidget* owner) : QDialog(owner), def_(std::move(def)) {
    setupUi(this);
    setObjectName(def_.objectName);
    setWindowTitle(def_.caption);
    lblTitle->setText(def_.heading);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    const QList<std::pair<QWidget*, QString>> names = {
        {cboBrName, def_.branchName},      {cboBrCode, def_.branchCode},   {edtStoreName, def_.storeName},
        {edtStoreCode, def_.storeCode},    {edtStoreFilter, def_.storeFilter},
        {btnStoreFilter, def_.storeFilterButton}, {grdStores, def_.storeList}, {grdDetail, def_.grid},
        {btnSearch, def_.search},          {btnMore, def_.more},           {btnClose, def_.close},
        {btnPreset, def_.presets}};
    // Both dialogs share one form, so its widgets take the object names of the definition.
    for (const auto& [widget, name] : names)
        widget->setObjectName(name);

    pane_ = new ListFormPane(detailSpec(), {.view = grdDetail, .footer = pnlFooter}, this);
    grdDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    stores_ = new StorePicker(grdStores, edtStoreName, edtStoreCode);
    PairComboLists(cboBrName, cboBrCode);

    presets_ = NewDatePresetMenu(this, [this](int tag) { SetDateRange(dtpFrom, dtpTo, tag); });
    // The details read past days only.
    for (QAction* item : presets_->actions())
        item->setVisible(item->data().toInt() != 0);
    connect(btnPreset, &QToolButton::clicked, this, [this] { presets_->popup(QCursor::pos()); });

    // Pairing comes before this connection: Qt runs slots in connection order, and fillStoreList
    // reads the code combo, which must have moved already.
    connect(cboBrName, &QComboBox::currentIndexChanged, this, &CardDetailDialog::fillStoreList);
    connect(btnStoreFilter, &QPushButton::clicked, this, &CardDetailDialog::fillStoreList);
    connect(edtStoreFilter, &QLineEdit::returnPressed, this, &CardDetailDialog::fillStoreList);
    connect(stores_, &StorePicker::searchAsked, this, [this] { search(0); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { search(0); });
    // The rows already loaded are passed as the row count, say 500 after one full page, which
    // search() takes as a request for more.
    connect(btnMore, &QPushButton::clicked, this, [this] { search(pane_->model()->recordCount()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);

    proc_BrCombosReload();
    setYesterday();
}

ListFormSpec CardDetailDialog::detailSpec() const {
    ListFormSpec spec;
    spec.grid = def_.gridSpec;
    const ProcSchema* schema = &procSchema(def_.proc);
    // Each record keeps the raw reply row beside its shown values. The schema is captured by
    // address and has to outlive the pane.
    spec.readRow = [readRow = def_.readRow, schema](const Row& row, int) {
        return ListRecordValues{readRow(WireRow(*schema, row)), row};
    };
    // The edit is read when a call is built, not here; a text of 2024-03-05 is sent as 20240305.
    auto day = [](const QDateEdit* edit) { return [edit] { return RemoveChar("-", edit->text()); }; };
    spec.call.proc = def_.proc;
    spec.call.values = {ListValue::computed([this] { return chosenStoreCode(); }).input(u"stCode"),
                        ListValue::computed(day(dtpFrom)).input(u"startDate"),
                        ListValue::computed(day(dtpTo)).input(u"endDate"), ListValue::pageStart().input(u"offset")};
    spec.call.replyPaging = 500;
    spec.call.timeoutMs = 20000;
    spec.call.dumpName = def_.dumpName;
    return spec;
}

ListGrid* CardDetailDialog::detail() const { return pane_->grid(); }

void CardDetailDialog::proc_BrCombosReload() {
    // Blocked signals keep clear() and addItem() from refilling the store list on the way, and
    // also from moving the code combo; its index is therefore set by hand and the list filled once
    // at the end.
    const QSignalBlocker quiet(cboBrName);
    cboBrName->clear();
    cboBrCode->clear();
    for (int r = 0; r < g_BranchList.count(); ++r) {
        const TBR_NO_LIST branch = g_BranchList.at(r);
        // A branch listed under several distributors is offered once.
        if (cboBrCode->findText(branch.BrCode(), Qt::MatchExactly) >= 0)
            continue;
        cboBrName->addItem(branch.BrName());
        cboBrCode->addItem(branch.BrCode());
    }
    cboBrName->setCurrentIndex(cboBrName->count() > 0 ? 0 : -1);
    cboBrCode->setCurrentIndex(cboBrName->currentIndex());
    fillStoreList();
}

void CardDetailDialog::chooseBranch(const QString& branchCode) {
    const int at = cboBrCode->findText(branchCode, Qt::MatchExactly);
    // An unknown code leaves the branch as it is; choosing the branch already shown sends no
    // signal and so no refill.
    if (at >= 0)
        cboBrName->setCurrentIndex(at);
}

void CardDetailDialog::chooseStore(const QString& code, const QString& name) {
    edtStoreCode->setText(code);
    edtStoreName->setText(name);
}

void CardDetailDialog::setPeriod(const QDate& from, const QDate& to) {
    dtpFrom->setDate(from);
    dtpTo->setDate(to);
}

void CardDetailDialog::setYesterday() { SetDateRange(dtpFrom, dtpTo, 1); }

QString CardDetailDialog::chosenStoreCode() const { return edtStoreCode->text().trimmed(); }

void CardDetailDialog::fillStoreList() { stores_->fill(cboBrCode->currentText(), edtStoreFilter->text().trimmed()); }

void CardDetailDialog::openFresh() {
    // A refused search returns early, and the dialog is shown all the same.
    search(0);
    ShowOwnedDialog(this);
}

void CardDetailDialog::openOnDay(const DayDetailOrigin& origin) {
    const QDate day = QDate::fromString(RemoveChar("-", origin.rowDay), QStringLiteral("yyyyMMdd"));
    int store = -1;
    if (!origin.rowDay.isEmpty() && day.isValid() && !origin.shownStore.isEmpty()) {
        for (int r = 0; r < g_StoreListC().count() && store < 0; ++r)
            if (g_StoreListC().at(r).StCode() == origin.shownStore)
                store = r;
    }
    if (store >= 0) {
        const TST_NO_LIST found = g_StoreListC().at(store);
        // The branch goes first because its change refills the store list; day 20240305 then gives
        // the period 2024-03-05 to 2024-03-06.
        chooseBranch(found.BrCode());
        chooseStore(origin.shownStore, found.StName());
        setPeriod(day, day.addDays(1));
    } else {
        chooseBranch(origin.branchCode);
        chooseStore(origin.storeCode, origin.storeName);
        setYesterday();
    }
    openFresh();
}

void CardDetailDialog::search(int rowCount) {
    const BusyCursor busy;
    const QString store = chosenStoreCode();
    // Checked before paging_ is touched, so a refusal leaves the rows and the paging state of the
    // last search alone.
    const QString refused = loans::detailRefusal(rowCount, store, dtpFrom->text(), dtpTo->text());
    if (!refused.isEmpty()) {
        ShowMessageBox(refused, kBoxInfo);
        return;
    }
    const QString from = RemoveChar("-", dtpFrom->text());
    const QString to = RemoveChar("-", dtpTo->text());
    const loans::DetailPaging::Start start = paging_.begin(store, from, to, rowCount);
    // Cleared before the request: a new search that fails leaves an empty list, not rows of
    // another store or period.
    if (start.restart)
        pane_->model()->clear();
    // The spec reads store and days from the edits again; the offset is what this call adds.
    const ProcCall call = pane_->spec().call.build(ListCriteria{}, ListPage{.offset = start.offset}, ListPaging::ByOffset);
    const loans::DetailPages read = loans::RunDetailProc(call, def_.noDataText);
    if (!read.sent && def_.explainRefusal)
        ShowMessageBox(kReceiveError, kBoxError);
    // Rows that did arrive are kept even when a message follows.
    pane_->appendRows(read.rows);
    if (read.noMoreRows)
        ShowMessageBox(kNoMoreRows, kBoxError);
    if (!read.collected.isEmpty())
        ShowMessageBox(read.collected, kBoxError);
}
