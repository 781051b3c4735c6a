/*
 * Lists a store's rows for a period from a CardSalesDef; deposits() and loanHistory() fill one for
 * the two uses. paneSpec() prepares the pane the page is then built on. search() checks the input
 * and starts the pane's search, which comes back to searchCall() for the request. A click on a row
 * moves the mark, while the button or an activated row emits dayDetailRequested with a record
 * number that detailOrigin() can turn into what the detail dialog opens on.
 */
#include "reports/card_sales_page.h"

#include "core/session/message_box.h"
#include "core/text/text_routines.h"
#include "core/ui/list_grid.h"
#include "core/ui/busy_cursor.h"
#include "reports/card_sales_figures.h"
#include "reports/loan_figures.h"
#include "reports/period_lists.h"

#include <QCheckBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The mark is set by the row click alone; the check cell must not toggle it a second time.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }
};

} // namespace

CardSalesDef CardSalesPage::deposits() {
    CardSalesDef d;
    d.paneName = QStringLiteral("cxTabStoreCardOKSales");
    d.caption = QStringLiteral("카드매출내역");
    // The names are matched by position, so the order has to be the same here and in
    // loanHistory().
    d.names = {QStringLiteral("ComboHdNameCardOK"),       QStringLiteral("ComboHdCodeCardOK"),
               QStringLiteral("ComboBrNameCardOK"),       QStringLiteral("ComboBrCodeCardOK"),
               QStringLiteral("ButtonCardOKSearch"),      QStringLiteral("ButtonCardOKDetail"),
               QStringLiteral("cxButton3"),               QStringLiteral("EditSearchCardOK"),
               QStringLiteral("ButtonCardOKStoreSearch"), QStringLiteral("cxGridCardStoreList"),
               QStringLiteral("EditCardOKStoreName"),     QStringLiteral("EditCardOKStoreCode"),
               QStringLiteral("cxGridCardStoreUseList")};
    d.proc = QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY");
    d.dumpName = QStringLiteral("store_sell_cardok");
    d.replyDumpName = QStringLiteral("store_loan_sell_cardok_recv");
    d.noDataText = QStringLiteral("대출내역이 없거나 가져오는데 실패하였습니다.");
    d.grid = cardsales::depositGridSpec();
    d.readRow = cardsales::depositRow;
    return d;
}

CardSalesDef CardSalesPage::loanHistory() {
    CardSalesDef d;
    d.paneName = QStringLiteral("TabSheetLoanList");
    d.caption = QStringLiteral("대출내역");
    d.names = {QStringLiteral("ComboHdNameLoanList"),       QStringLiteral("ComboHdCodeLoanList"),
               QStringLiteral("ComboBrNameLoanList"),       QStringLiteral("ComboBrCodeLoanList"),
               QStringLiteral("ButtonLoanListSearch"),      QStringLiteral("ButtonLoanListDetail"),
               QStringLiteral("cxButtonLoanListPreset"),    QStringLiteral("EditSearchLoanList"),
               QStringLiteral("ButtonLoanListStoreSearch"), QStringLiteral("cxGridLoanListStoreList"),
               QStringLiteral("EditLoanListStoreName"),     QStringLiteral("EditLoanListStoreCode"),
               QStringLiteral("cxGridLoanList")};
    d.proc = QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN_DAY");
    d.dumpName = QStringLiteral("store_loan_breakdown_list");
    d.noDataText = QStringLiteral("대출내역이 없거나 가져오는데 실패하였습니다.");
    // An end date of 2024-03-07 goes out as 20240308.
    d.toDayShift = 1;
    d.dayColumn = 2;   // the detail opens on the day the loan was taken
    d.explainRefusal = true;
    d.grid = loans::historyGridSpec();
    d.readRow = loans::historyRow;
    return d;
}

ListPaneSpec CardSalesPage::paneSpec(const CardSalesDef& def) {
    ListPaneSpec spec;
    spec.name = def.paneName;
    spec.caption = def.caption;
    spec.rowRule.skipBelow = 2;
    // The reader is copied, so def may go after the return; the schema is held by reference and
    // must stay alive.
    spec.readRow = [read = def.readRow, &reply = procSchema(def.proc)](const Row& row) {
        return read(WireRow(reply, row));
    };
    spec.grid = def.grid;
    return spec;
}

// The base class is initialised before def_, so def.names is read before def is moved from.
CardSalesPage::CardSalesPage(ListPane* pane, CardSalesDef def) : StoreDayPanel(pane, def.names), def_(std::move(def)) {
    btnDetail->setText(QStringLiteral("일별상세\r\n내역보기"));
    QTableView* view = pane->grdList;
    view->setItemDelegateForColumn(0, new MarkDelegate(view));
    // Checking all rows at once would go round markRow(), which moves a single mark.
    if (QCheckBox* all = pane->grid()->checkAllBox())
        all->hide();
    connect(btnDetail, &QPushButton::clicked, this,
            [this] { emit dayDetailRequested(this->pane()->grid()->currentRecord()); });
    connect(pane->grid(), &ListGrid::activated, this, &CardSalesPage::dayDetailRequested);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A view row is not a record number; markRow() and the model work with records.
        markRow(this->pane()->model()->recordOfRow(index.row()));
    });

    SetLastBusinessWeek(dtpFrom, dtpTo);
    // The query is taken over and just its call replaced, so the pane's other settings stay. The
    // page argument is ignored, as the request carries no offset.
    ListQuery query = pane->search().query();
    query.call = [this](const ListPage&) { return searchCall(); };
    pane->search().setQuery(std::move(query));
}

void CardSalesPage::search() {
    // The old record number would point at a different row once the new list is in.
    markedCardRow_ = -1;
    const BusyCursor busy;
    if (!checkStoreAndDates())
        return;
    runSearch(def_.explainRefusal);
}

ProcCall CardSalesPage::searchCall() const {
    ProcCall call(def_.proc);
    // The end day is shifted as a date, so month ends come out right: 2024-01-31 with a shift of 1
    // gives 20240201.
    call.set(u"stCode", chosenStoreCode())
        .set(u"startDate", RemoveChar("-", dtpFrom->text()))
        .set(u"endDate", dtpTo->date().addDays(def_.toDayShift).toString(QStringLiteral("yyyyMMdd")))
        .collectFailures(def_.noDataText);
    if (def_.replyDumpName.isEmpty())
        call.dump(def_.dumpName);
    else
        call.dump(def_.dumpName, def_.replyDumpName);
    return call;
}

QString CardSalesPage::dayOf(int record) const {
    const ListGridModel* model = pane()->model();
    // A record of -1 or one past the end gives an empty day, with which openOnDay() takes the
    // page's own branch and store.
    return record >= 0 && record < model->recordCount() ? model->value(record, model->column(def_.dayColumn)) : QString();
}

DayDetailOrigin CardSalesPage::detailOrigin(int record) const {
    DayDetailOrigin origin;
    origin.rowDay = dayOf(record);
    // The store of the rows on show can differ from the one in the edits, so both are handed over.
    origin.shownStore = shownStoreCode();
    origin.branchCode = cboBrCode->currentText();
    origin.storeCode = chosenStoreCode();
    origin.storeName = edtStoreName->text();
    return origin;
}

void CardSalesPage::markRow(int record) {
    ListGridModel* model = pane()->model();
    // A second click on the marked row is ignored, so it stays marked.
    if (record < 0 || record >= model->recordCount() || record == markedCardRow_)
        return;
    model->setChecked(record, !model->isChecked(record));
    // With record 2 marked, a click on record 5 sets 5 and clears 2. The upper bound guards
    // against a remembered record beyond the present list.
    if (markedCardRow_ >= 0 && markedCardRow_ < model->recordCount())
        model->setChecked(markedCardRow_, false);
    markedCardRow_ = record;
}
