#include "customers/tfrm_cut.h"

#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/digit_keys.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "customers/customer_combos.h"
#include "customers/tfrm_cut10.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

QPointer<Tfrm_CUT> frm_CUT;

namespace {

const QString kNoCustomerData = QStringLiteral("고객 정보를 불러오는데 실패하였습니다.\r\n");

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
    spec.rawColumns = int(customerSearchSchema().columns.size());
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
    buildGrid();
    connect(btnCustomEdit, &QPushButton::clicked, this, &Tfrm_CUT::btnCustomEditClick);
    connect(btnSendSMS, &QPushButton::clicked, this, &Tfrm_CUT::btnSendSMSClick);
    connect(btnExcel, &QPushButton::clicked, this, &Tfrm_CUT::btnExcelClick);
    proc_UserHdFill();
}

ListFormSpec Tfrm_CUT::listSpec() {
    ListFormSpec spec;
    spec.grid = customerGridSpec(g_UserInfo.storeUser());
    const auto values = [this] { return customerSearchValues(searchFilter(), g_UserInfo, customerBranchRows()); };
    spec.ready = [this, values] {
        const QString refusal = values().refusal;
        if (!refusal.isEmpty()) {
            ShowMessageBox(refusal, kBoxInfo);
            return false;
        }
        CheckBoxCustomList->setChecked(false);
        return true;
    };
    spec.call = listPageCall(QStringLiteral("SP_CSC_0610_V_20140327"), 23, QStringLiteral("store_custom_list"),
                             kNoCustomerData);
    for (const QString& input : customerSearchSchema().inputs)
        spec.call.values.append(ListValue::computed([values, input] { return values().values.value(input); }).input(input));
    spec.rowRule.skipBelow = 2;
    spec.readRow = [](const Row& row, int number) {
        return ListRecordValues{customerGridValues(WireRow(customerSearchSchema(), row), number), row};
    };
    spec.excelName = QStringLiteral("고객리스트.xls");
    spec.rights = {{60104, btnExcel}};
    return spec;
}

void Tfrm_CUT::buildGrid() {
    // A mileage is an amount: at most nine digits, as every amount box.
    for (QLineEdit* mileage : {edtMileFrom, edtMileTo})
        KeepAtMostDigits(mileage, kAmountBoxDigits);
    // Only the number boxes take digits; the name box takes any text.
    list_ = new ListFormPane(listSpec(),
                             {.view = grdCustom,
                              .search = btnStoreCusSearch,
                              .searchBoxes = {edtSearchTel, edtSearchName},
                              .enterSearches = false,
                              .digitsOnly = {edtSearchTel, edtUseCntFrom, edtUseCntTo, edtMileFrom, edtMileTo}},
                             this);
    list_->applyRights();
    ListGrid* grid = list_->grid();
    // The kit's check-all box is the list's own: the SMS dialog clears it after a send.
    CheckBoxCustomList = grid->checkAllBox();
    CheckBoxCustomList->setObjectName(QStringLiteral("CheckBoxCustomList"));
    // The SMS dialog sends to the checked customers, the number from grid column 3.
    checkedRows_.enter(QStringLiteral("CUT"), {grid->model(), grdCustom, 3, CheckBoxCustomList});
    grdCustom->horizontalHeader()->setSectionsMovable(false);
    grdCustom->viewport()->installEventFilter(this);
    connect(grid, &ListGrid::activated, this, &Tfrm_CUT::proc_EditorFill);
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

ListGrid* Tfrm_CUT::customerGrid() const { return list_->grid(); }

void Tfrm_CUT::btnStoreCusSearchClick() { list_->runSearch(); }

void Tfrm_CUT::focusCustomer(const QString& customerNo) {
    ListGrid* grid = customerGrid();
    const int record =
        grid->findRecord(grid->model()->rawColumn(customerSearchSchema().column(u"custNo")), customerNo);
    if (record >= 0)
        grid->selectRecord(record);
}

Tfrm_CUT10* Tfrm_CUT::editor() {
    if (!featureWindow(QStringLiteral("Tfrm_CUT10")))
        createFeatureWindow(QStringLiteral("Tfrm_CUT10"), window());
    return frm_CUT10;
}

void Tfrm_CUT::proc_EditorFill(int record) {
    if (record < 0)
        return;
    const ListGridModel* model = customerGrid()->model();
    QStringList reply;
    for (qsizetype c = 0; c < customerSearchSchema().columns.size(); ++c)
        reply.append(model->value(record, model->rawColumn(int(c))));
    if (Tfrm_CUT10* customer = editor())
        customer->editRow(reply);
}

void Tfrm_CUT::btnCustomEditClick() {
    const int record = customerGrid()->currentRecord();
    if (record >= 0)
        proc_EditorFill(record);
    else if (Tfrm_CUT10* customer = editor())
        customer->editRow({});
}

void Tfrm_CUT::btnSendSMSClick() {
    OpenSmsForCheckedRows(QStringLiteral("CUT"), window());
}

void Tfrm_CUT::btnExcelClick() {
    grdCustom->setColumnHidden(0, true);
    list_->exportXls();
    grdCustom->setColumnHidden(0, false);
}

bool Tfrm_CUT::gridClick(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton)
        return false;
    ListGridModel* model = customerGrid()->model();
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
    const int record = customerGrid()->currentRecord();
    if (record >= 0)
        model->setChecked(record, !model->isChecked(record));
    return true;
}

bool Tfrm_CUT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdCustom->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return gridClick(event);
    return QWidget::eventFilter(watched, event);
}

void Tfrm_CUT::closeEvent(QCloseEvent* event) {
    if (frm_CUT10 && frm_CUT10->isVisible())
        frm_CUT10->close();
    QWidget::closeEvent(event);
}
