/*
 * Fills a grid with one branch's errand kinds and their charges, and changes one charge at a time.
 * The branch code edit is the key of both exchanges, so setBranchKeys has to run before loadList.
 * A click on a grid row copies its code, name and charge into the edits, and ButtonModifyClick
 * sends what stands there. A successful change is written back into the grid without a new search.
 */
#include "admin/tfrm_cmpn22.h"

#include "admin/fee_dialog_kit.h"
#include "admin/fee_table_rules.h"
#include "admin/org_widgets.h"
#include "core/link/request.h"
#include "core/ui/busy_cursor.h"

QPointer<TfrmCMPN22> frmCMPN22;

using namespace fees;

namespace {

const QString kDump = QStringLiteral("branch_service_list");

ListFormSpec errandListSpec(QLineEdit* brCode) {
    ListFormSpec spec = feeListSpec(
        {ListColumn::text(QStringLiteral("심부름명"), 120),
         ListColumn::text(QStringLiteral("심부름내용"), 250), ListColumn::text(QStringLiteral("봉사료"), 90)},
        [](const Row& reply) {
            return errandGridRecord(WireRow(procSchema(u"SP_CSC_0369_GET_BR_SRV_CHARGE"), reply));
        },
        [] { return QStringLiteral("CMPN22[proc_ServiceChargeListLoad]"); });
    spec.call.proc = QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE");
    spec.call.placeholders = 5;
    // The edit is read when the request needs the value, not when the constructor makes this spec,
    // so one spec serves whichever branch setBranchKeys wrote last.
    spec.call.values = {ListValue::computed([brCode] { return brCode->text(); }).input(u"brCode")};
    spec.call.dumpName = kDump;
    spec.call.noDataText = QStringLiteral("지사 심부름봉사료 정보를 가져오는데 실패하였습니다.");
    spec.collectFailures = true;
    return spec;
}

} // namespace

TfrmCMPN22::TfrmCMPN22(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmCMPN22 = this;
    list_ = feeDialogList(this, cxGridBrService, errandListSpec(edtBrCode));
    setupAmountEdit(edtCharge);
    connect(ButtonModify, &QPushButton::clicked, this, &TfrmCMPN22::ButtonModifyClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cxGridBrService, &QTableView::clicked, this, &TfrmCMPN22::cxGridBrServiceCellClick);
}

ListGridModel* TfrmCMPN22::model() const { return list_->model(); }

void TfrmCMPN22::setBranchKeys(const QString& brCode, const QString&, const QString& brName) {
    edtBrCode->setText(brCode);
    edtBrName->setText(brName);
}

void TfrmCMPN22::proc_ServiceChargeListLoad() { list_->runSearch(); }

void TfrmCMPN22::ButtonModifyClick() {
    if (!amountsReadable({edtCharge}))
        return;
    BusyCursor busy;
    const QString code = edtServiceCode->text();
    // Thousands separators are taken out before sending: "1,500" goes out as "1500".
    const QString charge = QString(edtCharge->text()).remove(QLatin1Char(','));
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0370_MOD_BR_SRV_CHARGE"))
                                     .set(u"brCode", edtBrCode->text())
                                     .set(u"errandCode", code)
                                     .set(u"charge", charge)
                                     .dump(kDump)
                                     .collectFailures(QString())
                                     .leaveCollected());
    ListGridModel* rows = model();
    // The grid changes only after an ok reply with at least one page. The row is found by the code
    // that was sent, and the first match ends the loop.
    if (r.ok && r.pages > 0) {
        for (int record = 0; record < rows->recordCount(); ++record) {
            if (rows->value(record, EcCode) == code) {
                rows->setValue(record, EcCharge, groupedWon(QString::number(wholeOrZero(charge))));
                break;
            }
        }
    }
    ListFormPane::tellGathered(r, QStringLiteral("지사 심부름봉사료를 수정하는데 실패하였습니다."));
}

void TfrmCMPN22::cxGridBrServiceCellClick(const QModelIndex& index) {
    // A view row is not a record number; a negative record leaves the edits as they were.
    const int record = model()->recordOfRow(index.row());
    if (record < 0)
        return;
    edtCharge->setText(QString(model()->value(record, EcCharge)).remove(QLatin1Char(',')));
    edtServiceCode->setText(model()->value(record, EcCode));
    edtServiceName->setText(model()->value(record, EcName));
}

void TfrmCMPN22::FormClose() {
    for (QLineEdit* e : {edtBrCode, edtBrName, edtServiceCode, edtServiceName})
        e->clear();
    edtCharge->setText(QStringLiteral("0"));
    model()->clear();
}

void TfrmCMPN22::reject() {
    // QDialog's close event calls reject, so this one place also covers btnClose. The fields are
    // emptied before the dialog goes away.
    FormClose();
    QDialog::reject();
}
