#include "customers/tfrm_cut.h"

#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/digit_keys.h"
#include "core/ui/list_grid.h"
#include "core/ui/list_page_search.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "customers/customer_combos.h"
#include "customers/tfrm_cut10.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

QPointer<Tfrm_CUT> frm_CUT;

namespace {

const QString kNoCustomerData = QStringLiteral("고객 정보를 불러오는데 실패하였습니다.\r\n");

bool hasRight(int menuCode) {
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

// The levels whose branch list starts with "전체": counsellors, distributors and the system.
bool branchListWithAll(const QString& userType) {
    static const QStringList levels = {"10", "40", "41", "42", "70", "71"};
    return levels.contains(userType);
}

ListGridSpec customerGridSpec(bool storeUser) {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                    ListColumn::text(storeUser ? QStringLiteral("가맹점명") : QStringLiteral("지사명"), 100),
                    ListColumn::text(QStringLiteral("고객전화번호"), 100),
                    ListColumn::text(QStringLiteral("고객명"), 80),
                    ListColumn::text(QStringLiteral("최근이용날짜"), 90),
                    ListColumn::text(QStringLiteral("이용횟수"), 60),
                    ListColumn::text(QStringLiteral("등록일자"), 90),
                    ListColumn::text(QStringLiteral("마일리지"), 70),
                    ListColumn::text(QStringLiteral("상담메모"), 150),
                    ListColumn::text(QStringLiteral("기사메모"), 150),
                    ListColumn::text(QStringLiteral("SMS수신거부"), 80)};
    spec.rawColumns = customer_col::Count;
    return spec;
}

} // namespace

Tfrm_CUT::Tfrm_CUT(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    edtHdCode->hide();
    edtHdName->hide();
    frm_CUT = this;

    const bool store = g_UserInfo.storeUser();
    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    PairComboLists(cboStName, cboStCode);
    for (QWidget* w : std::initializer_list<QWidget*>{cboHdName, cboBrName, chkFirstPeriod, dtpFirstFrom,
                                                      lblFirstTilde, dtpFirstTo, lblMileage, edtMileFrom,
                                                      lblMileTilde, edtMileTo})
        w->setVisible(!store);
    cboStName->setVisible(store);
    lblOrgName->setText(store ? QStringLiteral("가  맹    점  명") : QStringLiteral("지     사     명"));
    if (store)
        proc_StCombosReload();
    else
        proc_HdBrCombosReload();
    const QDate day = CurrentBusinessDay();
    for (QDateEdit* from : {dtpUseFrom, dtpFirstFrom})
        from->setDate(day);
    for (QDateEdit* to : {dtpUseTo, dtpFirstTo})
        to->setDate(day.addDays(1));
    btnExcel->setVisible(hasRight(60104));
    for (QLineEdit* box : {edtSearchTel, edtSearchName, edtUseCntFrom, edtUseCntTo, edtMileFrom, edtMileTo})
        box->installEventFilter(this);
    buildGrid();
    connect(btnStoreCusSearch, &QPushButton::clicked, this, &Tfrm_CUT::btnStoreCusSearchClick);
    connect(btnCustomEdit, &QPushButton::clicked, this, &Tfrm_CUT::btnCustomEditClick);
    connect(btnSendSMS, &QPushButton::clicked, this, &Tfrm_CUT::btnSendSMSClick);
    connect(btnExcel, &QPushButton::clicked, this, &Tfrm_CUT::btnExcelClick);
    proc_UserHdFill();
}

void Tfrm_CUT::buildGrid() {
    grid_ = new ListGrid(grdCustom, customerGridSpec(g_UserInfo.storeUser()));
    // The kit's check-all box is the list's own: the SMS dialog clears it after a send.
    CheckBoxCustomList = grid_->checkAllBox();
    CheckBoxCustomList->setObjectName(QStringLiteral("CheckBoxCustomList"));
    // The SMS dialog sends to the checked customers, the number from grid column 3.
    checkedRows_.enter(QStringLiteral("CUT"), {grid_->model(), grdCustom, 3, CheckBoxCustomList});
    grdCustom->horizontalHeader()->setSectionsMovable(false);
    grdCustom->viewport()->installEventFilter(this);
    connect(grid_, &ListGrid::activated, this, &Tfrm_CUT::proc_EditorFill);
}

void Tfrm_CUT::proc_UserHdFill() {
    edtHdCode->setText(g_UserInfo.HdCode);
    edtHdName->clear();
    for (const CustomerBranchRow& b : customerBranchRows()) {
        if (b.hdCode == g_UserInfo.HdCode) {
            edtHdName->setText(b.hdName);
            break;
        }
    }
}

void Tfrm_CUT::proc_BranchRefresh() { proc_UserHdFill(); }

void Tfrm_CUT::proc_HdBrCombosReload() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName,
                   branchListWithAll(g_UserInfo.UserType) ? QStringLiteral("Y") : QStringLiteral("N"),
                   QStringLiteral("Y"));
}

void Tfrm_CUT::proc_StCombosReload() { FillCustomerStoreCombos(cboStName, cboStCode, true); }

void Tfrm_CUT::branchSelectionRefresh() { proc_BranchRefresh(); }

void Tfrm_CUT::reloadAfterResync() {
    if (g_UserInfo.storeUser())
        proc_StCombosReload();
    else
        proc_HdBrCombosReload();
}

void Tfrm_CUT::applyMenuRights() { firstVisiblePage(cxPageControl1, 7); }

CustomerSearchFilter Tfrm_CUT::searchFilter() const {
    CustomerSearchFilter f;
    f.storeCode = cboStCode->currentText();
    f.hdName = cboHdName->currentText();
    f.brName = cboBrName->currentText();
    f.phone = edtSearchTel->text();
    f.name = edtSearchName->text();
    f.gradeIndex = cboGrade->currentIndex();
    f.kindIndex = cboKind->currentIndex();
    f.usePeriod = chkUsePeriod->isChecked();
    f.useFrom = dtpUseFrom->text();
    f.useTo = dtpUseTo->text();
    f.useCountFrom = edtUseCntFrom->text();
    f.useCountTo = edtUseCntTo->text();
    f.dormancy = chkDormancy->isChecked();
    f.dormancyItem = cboDormancy->currentText();
    f.firstPeriod = chkFirstPeriod->isChecked();
    f.firstFrom = dtpFirstFrom->text();
    f.firstTo = dtpFirstTo->text();
    f.mileageFrom = edtMileFrom->text();
    f.mileageTo = edtMileTo->text();
    return f;
}

void Tfrm_CUT::btnStoreCusSearchClick() {
    const CustomerSearchValues v = customerSearchValues(searchFilter(), g_UserInfo, customerBranchRows());
    if (!v.refusal.isEmpty()) {
        ShowMessageBox(v.refusal, kBoxInfo);
        return;
    }
    ProcCall call(QStringLiteral("SP_CSC_0610_V_20140327"), 23);
    for (const QString& value : v.values)
        call.add(value);
    call.pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("store_custom_list"))
        .refusalPrefix(QString())
        .refusalCategory(kBoxInfo)
        .stopAtBadPage();
    CheckBoxCustomList->setChecked(false);
    runListPageSearch(call, grid_->model(), grdCustom, kNoCustomerData,
                      [this](const ProcResult& r) { fillCustomerRows(r.rows); });
}

void Tfrm_CUT::fillCustomerRows(const QList<QStringList>& rows) {
    ListGridModel* model = grid_->model();
    QList<QStringList> records;
    for (const QStringList& row : rows) {
        if (row.size() <= 1)
            continue;
        records.append(model->makeRecord(customerGridValues(row, int(records.size()) + 1), row));
    }
    model->setRecords(records);
}

void Tfrm_CUT::focusCustomer(const QString& customerNo) {
    const int record = grid_->findRecord(grid_->model()->rawColumn(customer_col::No), customerNo);
    if (record >= 0)
        grid_->selectRecord(record);
}

void Tfrm_CUT::proc_EditorFill(int record) {
    if (record < 0)
        return;
    QWidget* editor = featureWindow(QStringLiteral("Tfrm_CUT10"));
    if (!editor)
        editor = createFeatureWindow(QStringLiteral("Tfrm_CUT10"), window());
    if (!frm_CUT10)
        return;
    if (frm_CUT10->isVisible())
        frm_CUT10->close();
    const ListGridModel* model = grid_->model();
    QStringList reply;
    for (int c = 0; c < customer_col::Count; ++c)
        reply.append(model->value(record, model->rawColumn(c)));
    frm_CUT10->fillFromCustomerRow(reply);
    editor->show();
}

void Tfrm_CUT::btnCustomEditClick() {
    const int record = grid_->currentRecord();
    if (record >= 0) {
        proc_EditorFill(record);
        return;
    }
    QWidget* editor = featureWindow(QStringLiteral("Tfrm_CUT10"));
    if (!editor)
        editor = createFeatureWindow(QStringLiteral("Tfrm_CUT10"), window());
    if (auto* customer = dynamic_cast<CustomerEditor*>(editor))
        customer->setCustomer(QStringLiteral("0"), QStringLiteral("0"));
    if (editor)
        editor->show();
}

void Tfrm_CUT::btnSendSMSClick() {
    OpenSmsForCheckedRows(QStringLiteral("CUT"), window());
}

void Tfrm_CUT::btnExcelClick() {
    grdCustom->setColumnHidden(0, true);
    grid_->exportXls(QStringLiteral("고객리스트.xls"));
    grdCustom->setColumnHidden(0, false);
}

void Tfrm_CUT::keywordEntered() {
    edtSearchTel->clear();
    edtSearchName->clear();
}

bool Tfrm_CUT::gridClick(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton)
        return false;
    ListGridModel* model = grid_->model();
    // The check cell takes the whole click, so that the view's own check box handling cannot
    // turn the check a second time. Making a half-shown row current scrolls it into view, so
    // the release counts for the row pressed, wherever it now stands.
    if (event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index = grdCustom->indexAt(mouse->position().toPoint());
        checkPressed_ = index.isValid() && model->isCheckColumn(index.column());
        if (checkPressed_)
            grdCustom->setCurrentIndex(index);
        return checkPressed_;
    }
    if (!checkPressed_)
        return false;
    checkPressed_ = false;
    const int record = grid_->currentRecord();
    if (record >= 0)
        model->setChecked(record, !model->isChecked(record));
    return true;
}

bool Tfrm_CUT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdCustom->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return gridClick(event);
    if (watched == edtSearchTel || watched == edtSearchName) {
        if (event->type() == QEvent::FocusIn)
            keywordEntered();
    }
    const bool digitsOnly = watched != edtSearchName && qobject_cast<QLineEdit*>(watched);
    if (digitsOnly && event->type() == QEvent::KeyPress)
        return !digitKeyAllowed(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void Tfrm_CUT::closeEvent(QCloseEvent* event) {
    if (frm_CUT10 && frm_CUT10->isVisible())
        frm_CUT10->close();
    QWidget::closeEvent(event);
}
