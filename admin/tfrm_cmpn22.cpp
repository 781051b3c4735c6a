#include "admin/tfrm_cmpn22.h"

#include "admin/fee_dialog_kit.h"
#include "admin/fee_table_rules.h"
#include "admin/org_widgets.h"
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/ui/busy_cursor.h"

QPointer<TfrmCMPN22> frmCMPN22;

using namespace fees;

namespace {

const QString kDump = QStringLiteral("branch_service_list");

// The gathered message of an exchange: what the pages left, or the text for no page at all.
QString gathered(const ProcResult& r, const QString& noPage) {
    if (r.sent && r.pages == 0 && !r.malformed && r.collected.isEmpty())
        return noPage;
    return r.collected;
}

void showGathered(const QString& message) {
    if (!message.isEmpty())
        ShowMessageBox(message, kBoxError);
}

} // namespace

TfrmCMPN22::TfrmCMPN22(QWidget* owner)
    : QDialog(owner),
      model_(new GridModel({GridColumn::text(QStringLiteral("심부름명"), 120),
                            GridColumn::text(QStringLiteral("심부름내용"), 250), GridColumn::text(QStringLiteral("봉사료"), 90),
                            GridColumn::hidden(QStringLiteral("서비스코드"))},
                           this)) {
    setupUi(this);
    frmCMPN22 = this;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    setupFeeGrid(cxGridBrService, model_);
    setupAmountEdit(edtCharge);
    connect(ButtonModify, &QPushButton::clicked, this, &TfrmCMPN22::ButtonModifyClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cxGridBrService, &QTableView::clicked, this, &TfrmCMPN22::cxGridBrServiceCellClick);
}

void TfrmCMPN22::setBranchKeys(const QString& brCode, const QString&, const QString& brName) {
    edtBrCode->setText(brCode);
    edtBrName->setText(brName);
}

void TfrmCMPN22::proc_ServiceChargeListLoad() {
    BusyCursor busy;
    model_->clear();
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE"), 5)
                                     .add(edtBrCode->text())
                                     .dump(kDump)
                                     .collectFailures(QString())
                                     .leaveCollected());
    appendReplyRows(model_, r.rows, errandGridRecord, QStringLiteral("CMPN22[proc_ServiceChargeListLoad]"));
    showGathered(gathered(r, QStringLiteral("지사 심부름봉사료 정보를 가져오는데 실패하였습니다.")));
}

void TfrmCMPN22::ButtonModifyClick() {
    BusyCursor busy;
    const QString code = edtServiceCode->text();
    const QString charge = QString(edtCharge->text()).remove(QLatin1Char(','));
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0370_MOD_BR_SRV_CHARGE"), 7)
                                     .add(edtBrCode->text())
                                     .add(code)
                                     .add(charge)
                                     .dump(kDump)
                                     .collectFailures(QString())
                                     .leaveCollected());
    if (r.ok && r.pages > 0) {
        for (int record = 0; record < model_->recordCount(); ++record) {
            if (model_->value(record, EcCode) == code) {
                model_->setValue(record, EcCharge, groupedWon(QString::number(wholeOrZero(charge))));
                break;
            }
        }
    }
    showGathered(gathered(r, QStringLiteral("지사 심부름봉사료를 수정하는데 실패하였습니다.")));
}

void TfrmCMPN22::cxGridBrServiceCellClick(const QModelIndex& index) {
    const int record = model_->recordOfRow(index.row());
    if (record < 0)
        return;
    edtCharge->setText(QString(model_->value(record, EcCharge)).remove(QLatin1Char(',')));
    edtServiceCode->setText(model_->value(record, EcCode));
    edtServiceName->setText(model_->value(record, EcName));
}

void TfrmCMPN22::FormClose() {
    for (QLineEdit* e : {edtBrCode, edtBrName, edtServiceCode, edtServiceName})
        e->clear();
    edtCharge->setText(QStringLiteral("0"));
    model_->clear();
}

void TfrmCMPN22::reject() {
    FormClose();
    QDialog::reject();
}
