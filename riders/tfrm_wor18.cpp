/*
 * Lists one rider's cash entries for a period and exports them. The dialog mainly describes the
 * list in a ListFormSpec, with its columns, search condition, call inputs and row reader, and
 * ListFormPane works from it with the view, footer and buttons it is given. BranchCode and
 * WorkerCode must be set before a search. The date menu only fills the two date fields; it starts
 * no search.
 */
#include "riders/tfrm_wor18.h"

#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/ui/list_form_pane.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_profit.h"

#include <QHeaderView>

QPointer<Tfrm_WOR18> frm_WOR18;

namespace {

constexpr int kRowHeight = 22;
const QString kNoDetailData = QStringLiteral("기사 수익 상세 정보를 불러오는데 실패하였습니다.\r\n");

ListGridSpec detailSpec() {
    const auto text = [](const char* caption, int width = 80) {
        return ListColumn::text(QString::fromUtf8(caption), width);
    };
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                    text("일시", 130),
                    text("항목", 100),
                    ListColumn::grouped(QStringLiteral("금액"), 80),
                    ListColumn::money(QStringLiteral("기사캐쉬잔액"), 90),
                    ListColumn::money(QStringLiteral("접수번호"), 90),
                    text("처리자", 80)};
    // Two more columns the detail never fills.
    spec.rawColumns = 2;
    return spec;
}

} // namespace

Tfrm_WOR18::Tfrm_WOR18(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR18 = this;
    // This has to follow setupUi, because paneSpec hands the date field pointers to the spec and
    // they do not exist before.
    list_ = new ListFormPane(paneSpec(),
                             {.view = cxGridWkProfitDetail,
                              .footer = cxGridWkProfitDetailFooter,
                              .search = btnWkProfitSearch,
                              .excel = btnWorkProfitExcelSave},
                             this);
    cxGridWkProfitDetail->horizontalHeader()->setFixedHeight(kRowHeight);
    cxGridWkProfitDetail->verticalHeader()->setDefaultSectionSize(kRowHeight);

    dateMenu = new RiderDateMenu(this, QStringLiteral("pop_date"),
                                 [this](RiderDatePreset preset) { applyDatePreset(preset); });
    dateMenu->opensOnPressOf({btnWkProfitDateSet});
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_WOR18::btnCloseClick);
    FormCreate();
}

// The first period is today's range, so the date fields hold usable days before the user picks
// any.
void Tfrm_WOR18::FormCreate() {
    const RiderDateRange today = riderDateRange(RiderDatePreset::Today, Clock::now());
    dtpWkProfitFrom->setDate(today.from);
    dtpWkProfitTo->setDate(today.to);
}

ListFormSpec Tfrm_WOR18::paneSpec() {
    ListFormSpec spec;
    spec.grid = detailSpec();
    // The checks run left to right: with either code empty the search is refused before the dates
    // are looked at, so riderDaysOrTell has no chance to tell the user anything.
    spec.ready = [this] {
        return !BranchCode.isEmpty() && !WorkerCode.isEmpty() && riderDaysOrTell(dtpWkProfitFrom, dtpWkProfitTo);
    };
    spec.call = listPageCall(QStringLiteral("SP_CSC_0432_GET_WK_PROFIT_DTIL"), 8,
                             QStringLiteral("worker_profit_d_list"), kNoDetailData);
    // The codes are wrapped in lambdas because the spec is built in the constructor, when both are
    // still empty; plain values would freeze them that way.
    spec.call.values = {ListValue::computed([this] { return BranchCode; }).input(u"brCode"),
                        ListValue::computed([this] { return WorkerCode; }).input(u"riderCode"),
                        riderDayValue(dtpWkProfitFrom).input(u"startDate"),
                        riderDayValue(dtpWkProfitTo).input(u"endDate")};
    spec.rowRule.skipBelow = 2;
    // The raw row is paired with the schema of its procedure so the reader can work with named
    // fields; the name here must stay the same as in the call above. The empty second part is for
    // the two raw columns.
    spec.readRow = [](const Row& row, int number) {
        return ListRecordValues{
            riderProfitDetailValues(WireRow(procSchema(u"SP_CSC_0432_GET_WK_PROFIT_DTIL"), row), number), {}};
    };
    // Built on request, so the file name follows the rider shown: a name field of "Kim" gives "Kim
    // 기사수익상세.xls".
    spec.excelNameNow = [this] { return edtWorkName->text() + QStringLiteral(" 기사수익상세.xls"); };
    return spec;
}

ListGrid* Tfrm_WOR18::detailGrid() const { return list_->grid(); }

void Tfrm_WOR18::btnWkProfitSearchClick() { list_->runSearch(); }

void Tfrm_WOR18::btnWorkProfitExcelSaveClick() { list_->exportXls(); }

// Both ends come from a single clock reading, so they cannot fall on either side of midnight.
void Tfrm_WOR18::applyDatePreset(RiderDatePreset preset) {
    const RiderDateRange range = riderDateRange(preset, Clock::now());
    dtpWkProfitFrom->setDate(range.from);
    dtpWkProfitTo->setDate(range.to);
}

void Tfrm_WOR18::btnCloseClick() { close(); }
