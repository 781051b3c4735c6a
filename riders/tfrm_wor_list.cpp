// The rider window's rider list page: search boxes, the rider grid with its ticks, row
// colours and footer sums, the search, the export and the SMS hand-over.
#include "core/files/log.h"
#include "core/link/request.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/vcl_color.h"
#include "core/ui/list_grid.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "core/ui/digit_keys.h"
#include "core/ui/list_page_search.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor01.h"
#include "riders/tfrm_wor20.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

namespace {

constexpr int kRowHeight = 22;
constexpr qint32 kStoppedRowColor = 0x00DDDDFF;   // light red, as a VCL colour (BGR)
constexpr qint32 kRowColor = 0x00FFFFFF;

const QString kNoRiderData = QStringLiteral("기사 정보를 불러오는데 실패하였습니다.\r\n");

// Buttons of the list that menu rights hide.
struct ListRight {
    int menuCode;
    QPushButton* Ui::Tfrm_WOR::*button;
};
const ListRight kListRights[] = {{40104, &Ui::Tfrm_WOR::btnWorkGrpD},
                                 {40105, &Ui::Tfrm_WOR::btnWorkGrpS},
                                 {40106, &Ui::Tfrm_WOR::btnWorkGrpA},
                                 {40107, &Ui::Tfrm_WOR::btnWorkExcelSave},
                                 {40108, &Ui::Tfrm_WOR::ButtonWorkAssessList}};

bool hasRight(int menuCode) {
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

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
    const int status = 1 + 7;
    spec.rowColor = [status](const QStringList& record) {
        return riderStopped(record.value(status)) ? kStoppedRowColor : kRowColor;
    };
    return spec;
}

} // namespace

void Tfrm_WOR::buildRiderList() {
    riderGrid_ = new ListGrid(cxGridWkInfoView, riderListSpec(), cxGridWkInfoFooter);
    Q_ASSERT(riderGrid_->model()->rawBase() == kRiderRecordBase);
    Q_ASSERT(riderGrid_->model()->columnCount() == kRiderListColumns);
    // The kit's check-all box is the list's CheckWork: it ticks every row and follows the ticks.
    CheckWork = riderGrid_->checkAllBox();
    CheckWork->setObjectName(QStringLiteral("CheckWork"));
    // The SMS dialog sends to the checked riders, the telephone number from raw column 3.
    checkedRows_.enter(QStringLiteral("WOR"), {riderGrid_->model(), cxGridWkInfoView, kRiderRecordBase + 3, CheckWork});
    QHeaderView* header = cxGridWkInfoView->horizontalHeader();
    header->setSectionsMovable(false);
    header->setFixedHeight(kRowHeight);
    cxGridWkInfoView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    cxGridWkInfoView->viewport()->installEventFilter(this);

    searchBoxes_ = {advEdtPart01, advEdtPart02, advEdtPart03, advEdtPart04};
    for (QLineEdit* box : searchBoxes_)
        box->installEventFilter(this);
    connect(btnWkSearch, &QPushButton::clicked, this, &Tfrm_WOR::btnWkSearchClick);
    connect(btnWorkExcelSave, &QPushButton::clicked, this, &Tfrm_WOR::btnWorkExcelSaveClick);
    connect(ButtonSendWorkSMS, &QPushButton::clicked, this, &Tfrm_WOR::ButtonSendWorkSMSClick);
    connect(btnWkInfo, &QPushButton::clicked, this, &Tfrm_WOR::btnWkInfoClick);
    connect(ButtonWorkAssessList, &QPushButton::clicked, this, &Tfrm_WOR::ButtonWorkAssessListClick);
    connect(riderGrid_, &ListGrid::activated, this, [this](int) { proc_WkInfoSet(); });
}

void Tfrm_WOR::applyListRights() {
    for (const ListRight& right : kListRights)
        (this->*right.button)->setVisible(hasRight(right.menuCode));
}

void Tfrm_WOR::advEdtPart01Enter() {
    // One criterion at a time: entering any box empties all four.
    for (QLineEdit* box : searchBoxes_)
        box->clear();
}

bool Tfrm_WOR::riderSearchKey(QLineEdit* box, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        advEdtPart01Enter();
        return false;
    case QEvent::KeyPress:
        return box == advEdtPart03 && !digitKeyAllowed(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnWkSearchClick();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool Tfrm_WOR::cxGridWkInfoViewCellClick(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton)
        return false;
    const QModelIndex index = cxGridWkInfoView->indexAt(mouse->position().toPoint());
    if (!index.isValid())
        return false;
    ListGridModel* model = riderGrid_->model();
    const bool tickColumn = model->isCheckColumn(index.column());
    // The tick column takes the whole click here, so that the view's own check box
    // handling cannot invert the tick a second time.
    if (event->type() == QEvent::MouseButtonPress) {
        if (tickColumn)
            cxGridWkInfoView->setCurrentIndex(index);
        return tickColumn;
    }
    const int record = riderGrid_->currentRecord();
    if (record < 0)
        return tickColumn;
    if (tickColumn)
        model->setChecked(record, !model->isChecked(record));
    if (hasRight(40108))
        ButtonWorkAssessList->setEnabled(
            riderNumber(model->value(record, kRiderRecordBase + rider_col::RatingAverage)) != 0);
    return tickColumn;
}

void Tfrm_WOR::btnWkSearchClick() {
    const RiderCodes codes = proc_CodesFromSelectors(0);
    // Every row carries the rider's resident number and withdrawal account: the reply is
    // never dumped, only the request.
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0407_GET_WK_LIST"), 15)
                              .add(codes.hdCode)
                              .add(codes.brCode)
                              .add(advEdtPart01->text().trimmed())
                              .add(advEdtPart02->text().trimmed())
                              .add(advEdtPart03->text().trimmed())
                              .add(codes.status)
                              .add(QString())
                              .add(QString())
                              .add(QString())
                              .add(QString())
                              .add(advEdtPart04->text().trimmed())
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("worker_admin_list"))
                              .noReplyDump()
                              .refusalPrefix(QString())
                              .refusalCategory(kBoxInfo)
                              .stopAtBadPage();
    runListPageSearch(call, riderGrid_->model(), cxGridWkInfoView, kNoRiderData,
                       [this](const ProcResult& r) { fillRiderRows(r.rows); });
}

void Tfrm_WOR::fillRiderRows(const QList<QStringList>& rows) {
    ListGridModel* model = riderGrid_->model();
    QList<QStringList> records;
    for (const QStringList& row : rows) {
        if (row.size() <= 1)
            continue;
        const std::optional<QStringList> values = riderListValues(row, int(records.size()) + 1);
        if (!values) {
            // A short row ends the list there; the riders before it stay.
            WriteLog(QStringLiteral("WOR[btnWkSearchClick]: reply row of %1 columns").arg(row.size()), g_DailyLogPath,
                     0);
            break;
        }
        records.append(model->makeRecord(*values, row));
    }
    model->setRecords(records);
}

void Tfrm_WOR::btnWorkExcelSaveClick() { riderGrid_->exportXls(QStringLiteral("기사리스트.xls")); }

void Tfrm_WOR::ButtonSendWorkSMSClick() {
    OpenSmsForCheckedRows(QStringLiteral("WOR"), window());
}

void Tfrm_WOR::proc_WkInfoSet() {
    if (!frm_WOR01)
        createFeatureWindow(QStringLiteral("Tfrm_WOR01"), this);
    if (!frm_WOR01)
        return;
    const int record = riderGrid_->currentRecord();
    if (record >= 0) {
        QStringList values;
        for (int c = 0; c < kRiderRecordColumns; ++c)
            values.append(riderGrid_->model()->value(record, kRiderRecordBase + c));
        frm_WOR01->fillFromRecord(values);
    }
    frm_WOR01->show();
}

void Tfrm_WOR::btnWkInfoClick() { proc_WkInfoSet(); }

void Tfrm_WOR::showSavedRider(const QString& riderCode, bool changed) {
    btnWkSearchClick();
    if (changed)
        riderGrid_->selectRecord(riderGrid_->findRecord(kRiderRecordBase + rider_col::Code, riderCode));
}

void Tfrm_WOR::ButtonWorkAssessListClick() {
    const int record = riderGrid_->currentRecord();
    if (record < 0)
        return;
    if (!frmWOR20)
        frmWOR20 = new TfrmWOR20(this);
    const ListGridModel* model = riderGrid_->model();
    frmWOR20->EditWorkName->setText(model->value(record, kRiderRecordBase + rider_col::Name));
    frmWOR20->WorkerCode = model->value(record, kRiderRecordBase + rider_col::Code);
    frmWOR20->proc_WorkerAssessListLoad();
    frmWOR20->show();
}
