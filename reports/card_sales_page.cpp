#include "reports/card_sales_page.h"

#include "core/session/message_box.h"
#include "core/text/text_routines.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"
#include "reports/card_sales_figures.h"
#include "reports/period_lists.h"
#include "reports/settle_page.h"
#include "reports/settlement_rules.h"
#include "reports/store_picker.h"

#include <QCheckBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

const QString kProc = QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY");
const QString kNoData = QStringLiteral("대출내역이 없거나 가져오는데 실패하였습니다.");

// The mark is set by the row click alone; the check cell must not toggle it a second time.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }
};

} // namespace

ListPaneSpec CardSalesPage::paneSpec() {
    ListPaneSpec spec;
    spec.name = QStringLiteral("cxTabStoreCardOKSales");
    spec.caption = QStringLiteral("카드매출내역");
    spec.rowRule.skipBelow = 2;
    spec.readRow = [](const Row& row) { return cardsales::depositRow(row); };
    spec.grid = cardsales::depositGridSpec();
    return spec;
}

CardSalesPage::CardSalesPage(ListPane* pane) : QWidget(pane), pane_(pane) {
    setupUi(this);
    cboHdName->setObjectName(QStringLiteral("ComboHdNameCardOK"));
    cboHdCode->setObjectName(QStringLiteral("ComboHdCodeCardOK"));
    cboBrName->setObjectName(QStringLiteral("ComboBrNameCardOK"));
    cboBrCode->setObjectName(QStringLiteral("ComboBrCodeCardOK"));
    btnSearch->setObjectName(QStringLiteral("ButtonCardOKSearch"));
    btnDetail->setObjectName(QStringLiteral("ButtonCardOKDetail"));
    btnDetail->setText(QStringLiteral("일별상세\r\n내역보기"));
    btnPreset->setObjectName(QStringLiteral("cxButton3"));
    edtStoreFilter->setObjectName(QStringLiteral("EditSearchCardOK"));
    btnStoreFilter->setObjectName(QStringLiteral("ButtonCardOKStoreSearch"));
    grdStores->setObjectName(QStringLiteral("cxGridCardStoreList"));
    edtStoreName->setObjectName(QStringLiteral("EditCardOKStoreName"));
    edtStoreCode->setObjectName(QStringLiteral("EditCardOKStoreCode"));
    pane_->grdList->setObjectName(QStringLiteral("cxGridCardStoreUseList"));
    // The card sales are searched by day only and have no export or withdrawal.
    for (QWidget* unused : {static_cast<QWidget*>(radDay), static_cast<QWidget*>(radMonth),
                            static_cast<QWidget*>(pnlMonth), static_cast<QWidget*>(btnExcel),
                            static_cast<QWidget*>(btnReqMoney)})
        unused->hide();

    PutPanelOnPane(this, pane_);
    QTableView* view = pane_->grdList;
    view->setItemDelegateForColumn(0, new MarkDelegate(view));
    if (QCheckBox* all = pane_->grid()->checkAllBox())
        all->hide();

    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    stores_ = new StorePicker(grdStores, edtStoreName, edtStoreCode);
    connect(stores_, &StorePicker::searchAsked, this, &CardSalesPage::search);
    connect(btnStoreFilter, &QPushButton::clicked, this, &CardSalesPage::fillStoreList);
    connect(edtStoreFilter, &QLineEdit::returnPressed, this, &CardSalesPage::fillStoreList);
    connect(cboBrName, &QComboBox::currentIndexChanged, this, &CardSalesPage::fillStoreList);
    connect(btnSearch, &QPushButton::clicked, this, &CardSalesPage::search);
    connect(btnDetail, &QPushButton::clicked, this,
            [this] { emit dayDetailRequested(pane_->grid()->currentRecord()); });
    connect(pane_->grid(), &ListGrid::activated, this, &CardSalesPage::dayDetailRequested);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        markRow(pane_->model()->recordOfRow(index.row()));
    });

    SetLastBusinessWeek(dtpFrom, dtpTo);
    ListQuery query = pane_->search().query();
    query.call = [this](const ListPage&) { return searchCall(); };
    pane_->search().setQuery(std::move(query));
}

void CardSalesPage::reloadCombos() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, QStringLiteral("N"), QStringLiteral("Y"));
}

void CardSalesPage::fillStoreList() { stores_->fill(cboBrCode->currentText(), edtStoreFilter->text().trimmed()); }

QString CardSalesPage::chosenStoreCode() const { return edtStoreCode->text().trimmed(); }

void CardSalesPage::search() {
    markedCardRow_ = -1;
    if (chosenStoreCode().isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점이 선택되지 않았습니다."), kBoxInfo);
        return;
    }
    const settle::Refusal refused = settle::checkDayRange(dtpFrom->text(), dtpTo->text());
    if (refused) {
        ShowMessageBox(refused.text, refused.category);
        return;
    }
    shownStore_.clear();
    ListGridModel* model = pane_->model();
    model->clear();
    const ListFetch fetch = pane_->search().search();
    model->appendRecords(fetch.records);
    // Only rows that came whole name the store the day detail opens on.
    if (fetch.ran && fetch.result.sent && fetch.result.collected.isEmpty())
        shownStore_ = chosenStoreCode();
}

ProcCall CardSalesPage::searchCall() const {
    ProcCall call(kProc, 7);
    call.add(chosenStoreCode())
        .add(RemoveChar("-", dtpFrom->text()))
        .add(RemoveChar("-", dtpTo->text()))
        .dump(QStringLiteral("store_sell_cardok"), QStringLiteral("store_loan_sell_cardok_recv"))
        .collectFailures(kNoData);
    return call;
}

void CardSalesPage::markRow(int record) {
    ListGridModel* model = pane_->model();
    if (record < 0 || record >= model->recordCount() || record == markedCardRow_)
        return;
    model->setChecked(record, !model->isChecked(record));
    if (markedCardRow_ >= 0 && markedCardRow_ < model->recordCount())
        model->setChecked(markedCardRow_, false);
    markedCardRow_ = record;
}
