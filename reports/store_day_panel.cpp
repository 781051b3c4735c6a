/*
 * Lays the settlement panel over a list pane and ties branch, store list and search together. A
 * new branch or filter refills the store list, which empties the chosen store; choosing a store
 * puts its code into edtStoreCode. A double click or the search button calls the derived page's
 * search(), for which checkStoreAndDates and runSearch are the building blocks. shownStore_
 * records which store the rows in the grid belong to.
 */
#include "reports/store_day_panel.h"

#include "core/session/message_box.h"
#include "core/ui/combo_fillers.h"
#include "reports/settle_page.h"
#include "reports/settlement_rules.h"
#include "reports/store_picker.h"

StoreDayPanel::StoreDayPanel(ListPane* pane, const StoreDayNames& names) : QWidget(pane), pane_(pane) {
    setupUi(this);
    const QList<std::pair<QWidget*, QString>> named = {
        {cboHdName, names.hdName},          {cboHdCode, names.hdCode},     {cboBrName, names.brName},
        {cboBrCode, names.brCode},          {btnSearch, names.search},     {btnDetail, names.detail},
        {btnPreset, names.presets},         {edtStoreFilter, names.storeFilter},
        {btnStoreFilter, names.storeFilterButton}, {grdStores, names.storeList},
        {edtStoreName, names.storeName},    {edtStoreCode, names.storeCode}, {pane_->grdList, names.grid}};
    for (const auto& [widget, name] : named)
        widget->setObjectName(name);
    // These pages search by day only and have no export or withdrawal.
    for (QWidget* unused : {static_cast<QWidget*>(radDay), static_cast<QWidget*>(radMonth),
                            static_cast<QWidget*>(pnlMonth), static_cast<QWidget*>(btnExcel),
                            static_cast<QWidget*>(btnReqMoney)})
        unused->hide();
    PutPanelOnPane(this, pane_);

    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    stores_ = new StorePicker(grdStores, edtStoreName, edtStoreCode);
    // The lambda puts off the call to the pure virtual search() until the signal comes, when the
    // derived page is fully built; the constructor itself must not call it.
    connect(stores_, &StorePicker::searchAsked, this, [this] { search(); });
    connect(btnStoreFilter, &QPushButton::clicked, this, &StoreDayPanel::fillStoreList);
    connect(edtStoreFilter, &QLineEdit::returnPressed, this, &StoreDayPanel::fillStoreList);
    // fillStoreList reads cboBrCode although this signal comes from cboBrName, so the pairing has
    // to have moved the code by then. Qt runs slots in the order they were connected, which is why
    // PairComboLists comes first.
    connect(cboBrName, &QComboBox::currentIndexChanged, this, &StoreDayPanel::fillStoreList);
    connect(btnSearch, &QPushButton::clicked, this, [this] { search(); });
}

void StoreDayPanel::reloadCombos(const QString& addAll, const QString& selectOwn) {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, addAll, selectOwn);
}

void StoreDayPanel::fillStoreList() { stores_->fill(cboBrCode->currentText(), edtStoreFilter->text().trimmed()); }

QString StoreDayPanel::chosenStoreCode() const { return edtStoreCode->text().trimmed(); }

void StoreDayPanel::runSearch(bool explainRefusal) {
    // Emptied before the request, so a refused or partly received search leaves no store behind
    // for the row actions.
    shownStore_.clear();
    ListGridModel* model = pane_->model();
    model->clear();
    const ListFetch fetch = pane_->search().search();
    model->appendRecords(fetch.records);
    // A search that did not run at all gives no message here; only one that ran without its
    // request being sent does.
    if (explainRefusal && fetch.ran && !fetch.result.sent)
        ShowMessageBox(kReceiveError, kBoxError);
    // Only rows that came whole name the store that a row's detail or request goes to.
    if (fetch.ran && fetch.result.sent && fetch.result.collected.isEmpty())
        shownStore_ = chosenStoreCode();
}

bool StoreDayPanel::checkStoreAndDates() {
    if (chosenStoreCode().isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점이 선택되지 않았습니다."), kBoxInfo);
        return false;
    }
    const settle::Refusal refused = settle::checkDayRange(dtpFrom->text(), dtpTo->text());
    if (refused) {
        ShowMessageBox(refused.text, refused.category);
        return false;
    }
    return true;
}
