// The rider window's profit page (기사수익): per rider the completed orders and the money of a
// period, with the sums the client adds, and the hand-over of a rider to the profit detail.
#include "core/ui/list_form_pane.h"
#include "core/ui/owned_dialog.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_profit.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor18.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// The header and the rows share this height; buildProfitPage sets it on both.
constexpr int kRowHeight = 22;
const QString kNoProfitData = QStringLiteral("기사 수익 정보를 불러오는데 실패하였습니다.\r\n");

// The order here is a contract: profit_col addresses these columns by position, so moving or
// inserting one shifts which column buildProfitPage hides and which values the double click hands
// over.
ListGridSpec profitSpec() {
    const auto text = [](const char* caption, int width = 80) {
        return ListColumn::text(QString::fromUtf8(caption), width);
    };
    // The order count (완료건수) goes through this helper too, so it is summed like the amounts.
    const auto sum = [](const char* caption, int width = 90) {
        return ListColumn::money(QString::fromUtf8(caption), width).sum();
    };
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                    text("지사명"),
                    text("기사사번", 60),
                    text("기사코드", 60),
                    text("기사명", 70),
                    sum("기사현재캐쉬"),
                    sum("완료건수", 60),
                    sum("봉사료금액"),
                    sum("배달대행료금액"),
                    sum("봉사료수수료"),
                    sum("배달대행수수료"),
                    sum("기사수익"),
                    text("지사코드", 60),
                    sum("현금상품액"),
                    sum("회사입금액")};
    return spec;
}

} // namespace

// The lambda in ready captures this, so the spec must not be used after the window is gone.
ListFormSpec Tfrm_WOR::profitListPane() {
    ListFormSpec spec;
    spec.grid = profitSpec();
    spec.ready = [this] { return riderDaysOrTell(dtpWkProfitFrom, dtpWkProfitTo); };
    // Both criterion values below read this one group of boxes, so the kind and the text sent
    // belong together.
    const QList<QLineEdit*> boxes = {AdvEdit3, AdvEdit4, AdvEdit5};
    spec.call = listPageCall(QStringLiteral("SP_CSC_0431_V_20140206"), 11, QStringLiteral("worker_profit_list"),
                             kNoProfitData);
    spec.call.values = {selectorValue(2, &RiderCodes::hdCode).input(u"hdCode"),
                        selectorValue(2, &RiderCodes::brCode).input(u"brCode"),
                        riderDayValue(dtpWkProfitFrom).input(u"startDate"),
                        riderDayValue(dtpWkProfitTo).input(u"endDate"),
                        selectorValue(2, &RiderCodes::status).input(u"statusCode"),
                        criterionValue(boxes, &RiderCriterion::kind).input(u"criterionKind"),
                        criterionValue(boxes, &RiderCriterion::text).input(u"criterionText")};
    spec.rowRule.skipBelow = 2;
    // The row is read through the schema of the procedure named in the call above. The two names
    // must change together, or the cells would be read by another procedure's layout.
    spec.readRow = [](const Row& row, int number) {
        return ListRecordValues{riderProfitValues(WireRow(procSchema(u"SP_CSC_0431_V_20140206"), row), number), {}};
    };
    spec.excelName = QStringLiteral("기사수익.xls");
    // buildProfitPage hides the branch code column, so with this flag the column stays out of the
    // exported sheet.
    spec.excelShownColumnsOnly = true;
    return spec;
}

// The pane is made first, because the column hiding and the connections below work on the grid it
// sets up.
void Tfrm_WOR::buildProfitPage() {
    // Enter does not search on the profit page.
    profitList_ = new ListFormPane(profitListPane(),
                                   {.view = cxGridWkProfitInfo,
                                    .footer = cxGridWkProfitInfoFooter,
                                    .search = btnWkProfitSearch,
                                    .excel = btnWorkProfitExcelSave,
                                    .searchBoxes = {AdvEdit3, AdvEdit4, AdvEdit5},
                                    .enterSearches = false},
                                   this);
    // Compares only the number of columns, not their order, and is compiled out where Qt's
    // assertions are off.
    Q_ASSERT(profitGrid()->model()->columnCount() == kProfitColumns);
    // Hidden from the user but still held by the model, where the double click reads it for the
    // detail dialog.
    cxGridWkProfitInfo->setColumnHidden(profit_col::BranchCode, true);
    cxGridWkProfitInfo->horizontalHeader()->setFixedHeight(kRowHeight);
    cxGridWkProfitInfo->verticalHeader()->setDefaultSectionSize(kRowHeight);
    connect(btnWorkProfitDetail, &QPushButton::clicked, this, &Tfrm_WOR::btnWorkProfitDetailClick);
    connect(profitGrid(), &ListGrid::activated, this, &Tfrm_WOR::cxGridWkProfitInfoCellDblClick);
}

void Tfrm_WOR::btnWkProfitSearchClick() { profitList_->runSearch(); }

void Tfrm_WOR::btnWorkProfitExcelSaveClick() { profitList_->exportXls(); }

// Takes the same way as a double click on the current record; a negative record ends at the guard
// there.
void Tfrm_WOR::btnWorkProfitDetailClick() { cxGridWkProfitInfoCellDblClick(profitGrid()->currentRecord()); }

void Tfrm_WOR::cxGridWkProfitInfoCellDblClick(int record) {
    if (record < 0)
        return;
    // Reads from the model and not from the view, so hidden columns can be read as well.
    const auto value = [this, record](int column) { return profitGrid()->model()->value(record, column); };
    Tfrm_WOR18* detail = OwnedDialog(frm_WOR18, this);
    detail->WorkerCode = value(profit_col::RiderCode);
    detail->BranchCode = value(profit_col::BranchCode);
    detail->edtWorkName->setText(value(profit_col::RiderName));
    // The dates themselves: the boxes' texts follow the locale's form.
    detail->dtpWkProfitFrom->setDate(dtpWkProfitFrom->date());
    detail->dtpWkProfitTo->setDate(dtpWkProfitTo->date());
    // Started once the rider, the branch and both dates are in the dialog, and before it is shown.
    detail->btnWkProfitSearchClick();
    ShowOwnedDialog(detail);
}
