// The rider window's profit page (기사수익): per rider the completed orders and the money of a
// period, with the sums the client adds, and the hand-over of a rider to the profit detail.
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/ui/list_grid.h"
#include "core/ui/owned_dialog.h"
#include "riders/rider_grid_export.h"
#include "core/ui/list_page_search.h"
#include "riders/rider_profit.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor18.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int kRowHeight = 22;
const QString kNoProfitData = QStringLiteral("기사 수익 정보를 불러오는데 실패하였습니다.\r\n");

ListGridSpec profitSpec() {
    const auto text = [](const char* caption, int width = 80) {
        return ListColumn::text(QString::fromUtf8(caption), width);
    };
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

void Tfrm_WOR::buildProfitPage() {
    profitGrid_ = new ListGrid(cxGridWkProfitInfo, profitSpec(), cxGridWkProfitInfoFooter);
    Q_ASSERT(profitGrid_->model()->columnCount() == kProfitColumns);
    cxGridWkProfitInfo->setColumnHidden(profit_col::BranchCode, true);
    cxGridWkProfitInfo->horizontalHeader()->setFixedHeight(kRowHeight);
    cxGridWkProfitInfo->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (QLineEdit* box : {AdvEdit3, AdvEdit4, AdvEdit5})
        box->installEventFilter(this);
    connect(btnWkProfitSearch, &QPushButton::clicked, this, &Tfrm_WOR::btnWkProfitSearchClick);
    connect(btnWorkProfitExcelSave, &QPushButton::clicked, this, &Tfrm_WOR::btnWorkProfitExcelSaveClick);
    connect(btnWorkProfitDetail, &QPushButton::clicked, this, &Tfrm_WOR::btnWorkProfitDetailClick);
    connect(profitGrid_, &ListGrid::activated, this, &Tfrm_WOR::cxGridWkProfitInfoCellDblClick);
}

void Tfrm_WOR::AdvEdit3Enter() {
    // One criterion at a time: entering any box empties all three.
    for (QLineEdit* box : {AdvEdit3, AdvEdit4, AdvEdit5})
        box->clear();
}

void Tfrm_WOR::btnWkProfitSearchClick() {
    const RiderCodes codes = proc_CodesFromSelectors(2);
    const std::optional<QString> from = riderDayBoundOrTell(dtpWkProfitFrom->date().toString(QStringLiteral("yyyy-MM-dd")));
    if (!from)
        return;
    const std::optional<QString> to = riderDayBoundOrTell(dtpWkProfitTo->date().toString(QStringLiteral("yyyy-MM-dd")));
    if (!to)
        return;
    const RiderCriterion criterion = riderCriterion({AdvEdit3->text(), AdvEdit4->text(), AdvEdit5->text()});
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0431_V_20140206"), 11)
                              .add(codes.hdCode)
                              .add(codes.brCode)
                              .add(*from)
                              .add(*to)
                              .add(codes.status)
                              .add(criterion.kind)
                              .add(criterion.text)
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("worker_profit_list"))
                              .refusalPrefix(QString())
                              .refusalCategory(kBoxInfo)
                              .stopAtBadPage();
    ListGridModel* model = profitGrid_->model();
    runListPageSearch(call, model, cxGridWkProfitInfo, kNoProfitData, [model](const ProcResult& r) {
        QList<QStringList> records;
        for (const QStringList& row : r.rows)
            if (row.size() > 1)
                records.append(model->makeRecord(riderProfitValues(row, int(records.size()) + 1)));
        model->setRecords(records);
    });
}

void Tfrm_WOR::btnWorkProfitExcelSaveClick() { exportShownColumns(*profitGrid_, QStringLiteral("기사수익.xls")); }

void Tfrm_WOR::btnWorkProfitDetailClick() { cxGridWkProfitInfoCellDblClick(profitGrid_->currentRecord()); }

void Tfrm_WOR::cxGridWkProfitInfoCellDblClick(int record) {
    if (record < 0)
        return;
    const auto value = [this, record](int column) { return profitGrid_->model()->value(record, column); };
    Tfrm_WOR18* detail = OwnedDialog(frm_WOR18, this);
    detail->WorkerCode = value(profit_col::RiderCode);
    detail->BranchCode = value(profit_col::BranchCode);
    detail->edtWorkName->setText(value(profit_col::RiderName));
    // The dates themselves: the boxes' texts follow the locale's form.
    detail->dtpWkProfitFrom->setDate(dtpWkProfitFrom->date());
    detail->dtpWkProfitTo->setDate(dtpWkProfitTo->date());
    detail->btnWkProfitSearchClick();
    ShowOwnedDialog(detail);
}
