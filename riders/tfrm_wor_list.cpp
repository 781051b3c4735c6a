// The rider window's rider list page: search boxes, the rider grid with its ticks, row
// colours and footer sums, the search, the export and the SMS hand-over.
#include "core/session/message_box.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor01.h"
#include "riders/tfrm_wor20.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace {

constexpr int kRowHeight = 22;
// Read from the low byte up, this is red FF, green DD and blue DD. Taken as RGB it would come out
// light blue.
constexpr qint32 kStoppedRowColor = 0x00DDDDFF;   // light red, as a VCL colour (BGR)
constexpr qint32 kRowColor = 0x00FFFFFF;

const QString kNoRiderData = QStringLiteral("기사 정보를 불러오는데 실패하였습니다.\r\n");

// The tick column and the 27 columns listed here come before the hidden rider record, so a column
// added or taken out moves the record's start and kRiderRecordBase must follow. The columns marked
// with sum feed the footer.
ListGridSpec riderListSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    const auto text = [](const char* caption, int width = 80) {
        return ListColumn::text(QString::fromUtf8(caption), width);
    };
    const auto number = [](const char* caption, int width = 80) {
        return ListColumn::money(QString::fromUtf8(caption), width);
    };
    spec.columns = {ListColumn::integer(QStringLiteral("순번"), 40),
                    text("지사명"),
                    text("기사사번", 60),
                    text("기사코드", 60),
                    text("기사명", 70),
                    text("단말기", 100),
                    text("연락처", 100),
                    text("상태", 50),
                    number("기사현재캐쉬", 90).sum(),
                    text("운행상태", 60),
                    number("운행건수", 60).sum(),
                    number("운행금액", 80).sum(),
                    text("근무시간", 90),
                    text("대행료그룹"),
                    text("봉사료지원그룹", 90),
                    text("패널티그룹"),
                    text("자동캐쉬차감그룹", 100),
                    text("입사일"),
                    text("퇴사일"),
                    text("차량번호", 100),
                    text("면허번호", 110),
                    text("보험번호"),
                    text("주소", 180),
                    text("기사메모", 120),
                    text("가상계좌은행명", 90),
                    text("가상계좌번호", 120),
                    text("이미지여부", 60)};
    // The whole record, then one last column that nothing fills.
    spec.rawColumns = kRiderRecordColumns + 1;
    // The tick column takes place 0 and seven columns stand before 상태, so it is at 1 + 7 = 8. A
    // column put in before it changes this number.
    const int status = 1 + 7;
    spec.rowColor = [status](const QStringList& record) {
        return riderStopped(record.value(status)) ? kStoppedRowColor : kRowColor;
    };
    return spec;
}

} // namespace

ListFormSpec Tfrm_WOR::riderListPane() {
    ListFormSpec spec;
    spec.grid = riderListSpec();
    // The box is read at search time and its outer blanks are dropped, so a box of blanks counts
    // as empty.
    const auto text = [](QLineEdit* box) { return ListValue::computed([box] { return box->text().trimmed(); }); };
    spec.call = listPageCall(QStringLiteral("SP_CSC_0407_GET_WK_LIST"), 15, QStringLiteral("worker_admin_list"),
                             kNoRiderData);
    // The call has four group filters for which this page has no box, and they are sent empty.
    const ListValue none = ListValue::fixed(QString());
    spec.call.values = {selectorValue(0, &RiderCodes::hdCode).input(u"hdCode"),
                        selectorValue(0, &RiderCodes::brCode).input(u"brCode"),
                        text(advEdtPart01).input(u"riderName"),
                        text(advEdtPart02).input(u"staffNo"),
                        text(advEdtPart03).input(u"telephone"),
                        selectorValue(0, &RiderCodes::status).input(u"statusCode"),
                        none.input(u"penaltyGroupNo"),
                        none.input(u"deliveryGroupNo"),
                        none.input(u"serviceGroupNo"),
                        none.input(u"deductionGroupNo"),
                        text(advEdtPart04).input(u"carNo")};
    // Every row carries the rider's resident number and withdrawal account: the reply is
    // never dumped, only the request.
    spec.call.noReplyDump = true;
    // A short row ends the list there; the riders before it stay.
    spec.rowRule = {.skipBelow = 2, .endBelow = kRiderRecordColumns, .logTag = QStringLiteral("WOR[btnWkSearchClick]")};
    // The result is used without a test, which relies on the row rule above to end the list at a
    // row shorter than a rider record. The full row is stored behind the shown cells, and the
    // detail window, the SMS and the ratings read from it.
    spec.readRow = [](const Row& row, int number) {
        return ListRecordValues{*riderListValues(WireRow(riderRecordSchema(), row), number), row};
    };
    spec.excelName = QStringLiteral("기사리스트.xls");
    // Each right's number is tied to the button it governs. 40108 is tested again in
    // cxGridWkInfoViewCellClick, and the two must stay the same.
    spec.rights = {{40104, btnWorkGrpD}, {40105, btnWorkGrpS}, {40106, btnWorkGrpA}, {40107, btnWorkExcelSave},
                   {40108, ButtonWorkAssessList}};
    return spec;
}

void Tfrm_WOR::buildRiderList() {
    riderList_ = new ListFormPane(riderListPane(),
                                  {.view = cxGridWkInfoView,
                                   .footer = cxGridWkInfoFooter,
                                   .search = btnWkSearch,
                                   .excel = btnWorkExcelSave,
                                   .searchBoxes = {advEdtPart01, advEdtPart02, advEdtPart03, advEdtPart04},
                                   .digitsOnly = {advEdtPart03}},
                                  this);
    ListGrid* grid = riderList_->grid();
    // Every lookup in the hidden record adds kRiderRecordBase to a reply column. If the grid's
    // columns and the constant drift apart, these lookups read the wrong fields, so debug builds
    // stop here.
    Q_ASSERT(grid->model()->rawBase() == kRiderRecordBase);
    Q_ASSERT(grid->model()->columnCount() == kRiderListColumns);
    // The kit's check-all box is the list's CheckWork: it ticks every row and follows the ticks.
    CheckWork = grid->checkAllBox();
    CheckWork->setObjectName(QStringLiteral("CheckWork"));
    // The SMS dialog sends to the checked riders, the telephone number from raw column 3.
    checkedRows_.enter(QStringLiteral("WOR"), {grid->model(), cxGridWkInfoView,
                                               kRiderRecordBase + riderRecordColumn(u"handset"), CheckWork});
    QHeaderView* header = cxGridWkInfoView->horizontalHeader();
    header->setSectionsMovable(false);
    header->setFixedHeight(kRowHeight);
    cxGridWkInfoView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // miss the clicks.
    cxGridWkInfoView->viewport()->installEventFilter(this);

    connect(ButtonSendWorkSMS, &QPushButton::clicked, this, &Tfrm_WOR::ButtonSendWorkSMSClick);
    connect(btnWkInfo, &QPushButton::clicked, this, &Tfrm_WOR::btnWkInfoClick);
    connect(ButtonWorkAssessList, &QPushButton::clicked, this, &Tfrm_WOR::ButtonWorkAssessListClick);
    // The record given by the signal is dropped, since proc_WkInfoSet asks the grid for the
    // current one, as it does for the button.
    connect(grid, &ListGrid::activated, this, [this](int) { proc_WkInfoSet(); });
}

void Tfrm_WOR::applyListRights() { riderList_->applyRights(); }

// The result tells whether the click is used up. A press on a tick only makes its row current, and
// the tick changes on the event that follows, so one click inverts it once. Clicks in other
// columns return false and go on to the view, which selects as usual.
bool Tfrm_WOR::cxGridWkInfoViewCellClick(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton)
        return false;
    const QModelIndex index = cxGridWkInfoView->indexAt(mouse->position().toPoint());
    if (!index.isValid())
        return false;
    ListGridModel* model = riderGrid()->model();
    const bool tickColumn = model->isCheckColumn(index.column());
    // The tick column takes the whole click here, so that the view's own check box
    // handling cannot invert the tick a second time.
    if (event->type() == QEvent::MouseButtonPress) {
        // The view does not see this press, so the row must be made current here. The later part
        // of the click finds its rider through currentRecord.
        if (tickColumn)
            cxGridWkInfoView->setCurrentIndex(index);
        return tickColumn;
    }
    const int record = riderGrid()->currentRecord();
    if (record < 0)
        return tickColumn;
    if (tickColumn)
        model->setChecked(record, !model->isChecked(record));
    // The right is asked first, so that a click never enables the button for a user without it.
    // With the right, the button follows the rider: an average of 0 disables it and 4.5 enables
    // it.
    if (ListFormPane::hasRight(40108))
        ButtonWorkAssessList->setEnabled(
            riderNumber(model->value(record, kRiderRecordBase + riderRecordColumn(u"ratingAverage"))) != 0);
    return tickColumn;
}

void Tfrm_WOR::btnWkSearchClick() { riderList_->runSearch(); }

void Tfrm_WOR::btnWorkExcelSaveClick() { riderList_->exportXls(); }

void Tfrm_WOR::ButtonSendWorkSMSClick() {
    // The key "WOR" must be the one under which buildRiderList registered the grid, the handset
    // column and the check-all box.
    OpenSmsForCheckedRows(QStringLiteral("WOR"), window());
}

// Serves both the detail button and the grid's activation. The window is created on first use and
// reused; the second test covers a creation that leaves the pointer null.
void Tfrm_WOR::proc_WkInfoSet() {
    if (!frm_WOR01)
        createFeatureWindow(QStringLiteral("Tfrm_WOR01"), this);
    if (!frm_WOR01)
        return;
    const int record = riderGrid()->currentRecord();
    // With no current rider the window is still shown, but not filled.
    if (record >= 0) {
        QStringList values;
        // The loop stops before the last hidden column, which is not part of the reply, so the
        // values match the schema one for one.
        for (int c = 0; c < kRiderRecordColumns; ++c)
            values.append(riderGrid()->model()->value(record, kRiderRecordBase + c));
        frm_WOR01->fillFromRecord(WireRow(riderRecordSchema(), values));
    }
    frm_WOR01->show();
}

void Tfrm_WOR::btnWkInfoClick() { proc_WkInfoSet(); }

void Tfrm_WOR::ButtonWorkAssessListClick() {
    const int record = riderGrid()->currentRecord();
    if (record < 0)
        return;
    if (!frmWOR20)
        frmWOR20 = new TfrmWOR20(this);
    const ListGridModel* model = riderGrid()->model();
    frmWOR20->EditWorkName->setText(model->value(record, kRiderRecordBase + riderRecordColumn(u"riderName")));
    // The load takes no argument, so the rider's code has to be in the dialog before it is called.
    // A reused dialog would otherwise still hold the previous rider's code.
    frmWOR20->WorkerCode = model->value(record, kRiderRecordBase + riderRecordColumn(u"riderCode"));
    frmWOR20->proc_WorkerAssessListLoad();
    frmWOR20->show();
}
