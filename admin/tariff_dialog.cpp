/*
 * Runs one dialog for two tariff tables, where a table definition supplies the procedures,
 * captions and messages, and the two subclasses add only window set-up and owner keys. The keys
 * must be in their edit boxes before the dialog is shown, because showing it starts the list
 * search and the calls read them from there. A clicked grid row fills the fields, and the buttons
 * check those fields or the selected row before sending. Writes go through runWrite, which
 * searches the list again after success, so the grid shows the server's rows and not a local edit.
 */
#include "admin/tariff_dialog.h"

#include "admin/fee_dialog_kit.h"
#include "admin/org_widgets.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"

#include <QResizeEvent>
#include <QShowEvent>

// Each constructor stores its own instance here, so a second instance replaces the first. QPointer
// turns null by itself when the dialog is destroyed.
QPointer<Tfrm_CMPN11> frm_CMPN11;
QPointer<Tfrm_CMPN17> frm_CMPN17;

using namespace fees;

namespace {

const QString kNothingToChange = QStringLiteral("수정할 정보가 없습니다.\r\n");
const QString kNoKeyToChange = QStringLiteral("수정할 요금 정보가 없습니다.\r\n");

// The fee and surcharge captions come from the table definition; the other four are common to both
// tables.
QList<ListColumn> tariffColumns(const TariffTableDef& def) {
    return {ListColumn::text(QStringLiteral("시간"), 110),       ListColumn::text(QStringLiteral("도착지(지명)"), 150),
            ListColumn::text(QStringLiteral("시작KM(이상)"), 80), ListColumn::text(QStringLiteral("도착KM(미만)"), 80),
            ListColumn::text(def.feeCaption, 80),               ListColumn::text(def.surchargeCaption, 100)};
}

} // namespace

// def_ is kept as a reference, so the definition must outlive the dialog. It is initialised before
// the body runs, which lets listSpec() read it, and setupUi must come first because everything
// after it uses the widgets it creates.
TariffDialog::TariffDialog(const TariffTableDef& def, QWidget* owner) : QDialog(owner), def_(def) {
    setupUi(this);
    list_ = feeDialogList(this, cxViewBrStCharge, listSpec(), def.caption);
    lblCharge->setText(def.feeCaption);
    filterDigitKeys({edtHourFrom, edtHourTo});
    for (QLineEdit* e : {edtKmFrom, edtKmTo})
        filterTypedKeys(e, isKmChar);
    for (QLineEdit* e : {edtCharge, edtAddCharge})
        setupAmountEdit(e);
    btnInsert->setText(def.insertCaption);
    connect(btnInsert, &QPushButton::clicked, this, &TariffDialog::btnInsertClick);
    connect(btnModify, &QPushButton::clicked, this, &TariffDialog::btnModifyClick);
    connect(btnDelete, &QPushButton::clicked, this, &TariffDialog::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(cxViewBrStCharge, &QTableView::clicked, this, &TariffDialog::cxViewBrStChargeCellClick);
    // The sizes and positions taken here are the base for all later resizing, so they must be read
    // after setupUi has laid the form out.
    designSize_ = size();
    designGrid_ = cxViewBrStCharge->size();
    // Collects the direct children that start at or below the grid's bottom edge. With a grid at y
    // 10 and 200 high, bottom() is 209, so a button at y 215 is collected and a label at y 5 stays
    // where it is.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->y() >= cxViewBrStCharge->geometry().bottom())
            below_.append({child, child->pos()});
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored, and does not load the list again.
void TariffDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        proc_ChargeListLoad();
}

void TariffDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The branch table can be resized: its grid takes the room, the fields and buttons keep
    // their place below it.
    if (!designSize_.isValid())
        return;
    // The difference is measured from the design size and not from the last size, so repeated
    // resizing adds up no error. A dialog designed 400 high and now 450 high gives the grid 50
    // more and moves the widgets below it down by 50.
    const QSize delta = event->size() - designSize_;
    cxViewBrStCharge->resize(designGrid_ + delta);
    for (const auto& [widget, pos] : below_)
        widget->move(pos + QPoint(0, delta.height()));
}

// The values are given by position, so their order must follow the fields of TariffForm.
TariffForm TariffDialog::form() const {
    return {edtHourFrom->text(), edtHourTo->text(), edtKmFrom->text(),    edtKmTo->text(),
            edtDestName->text(), edtCharge->text(), edtAddCharge->text()};
}

// Shows the message itself, so a caller only has to stop on true. The store code is asked for only
// by the store table; the branch table needs the branch code alone.
bool TariffDialog::ownerCodesMissing() {
    if (edtBrCode->text().isEmpty()) {
        ShowMessageBox(kNoBranchInfo, kBoxError);
        return true;
    }
    if (def_.kind == TariffKind::Store && edtStCode->text().isEmpty()) {
        ShowMessageBox(kNoStoreInfo, kBoxError);
        return true;
    }
    return false;
}

// Moves the focus to the box at fault; a refusal with any other focus value leaves it where it
// was.
void TariffDialog::refuse(const TariffRefusal& refusal) {
    ShowMessageBox(refusal.text, kBoxError);
    if (refusal.focus == TariffFocus::HourFrom)
        edtHourFrom->setFocus();
    else if (refusal.focus == TariffFocus::HourTo)
        edtHourTo->setFocus();
    else if (refusal.focus == TariffFocus::Fee)
        edtCharge->setFocus();
    else if (refusal.focus == TariffFocus::Surcharge)
        edtAddCharge->setFocus();
}

// write is taken by value because the owner's name is put in front of its text. afterReload is
// copied into the callback, so the callback does not depend on the caller's temporary still
// existing.
void TariffDialog::runWrite(const ProcCall& call, FeeWrite write, const std::function<void()>& afterReload) {
    write.noDataText.prepend(ownerName());
    runFeeWrite(call, write, [this, afterReload] {
        proc_ChargeListLoad();
        // The default argument is an empty std::function, and calling that would throw.
        if (afterReload)
            afterReload();
    });
}

ListGridModel* TariffDialog::model() const { return list_->model(); }

// The codes and the owner's name are read through lambdas when they are needed, not when the spec
// is built. This matters because the constructor builds the spec before any keys have been set.
ListFormSpec TariffDialog::listSpec() {
    ListFormSpec spec = feeListSpec(tariffColumns(def_),
                                    [this](const Row& row) { return tariffGridRecord(WireRow(procSchema(def_.listProc), row)); },
                                    [this] { return objectName() + QStringLiteral("[proc_ChargeListLoad]"); });
    spec.call.proc = def_.listProc;
    spec.call.placeholders = procSchema(def_.listProc).placeholders;
    spec.call.values = {ListValue::computed([this] { return edtBrCode->text(); }).input(u"brCode")};
    // Only the store table's list procedure gets a store code as a second value.
    if (def_.kind == TariffKind::Store)
        spec.call.values.append(ListValue::computed([this] { return edtStCode->text(); }).input(u"stCode"));
    spec.call.dumpName = def_.listDump;
    spec.call.replyDumpName = def_.listReplyDump;
    spec.call.bareRefusal = true;
    // Checks the owner codes, so a missing one is reported by ownerCodesMissing's own message box.
    spec.ready = [this] { return !ownerCodesMissing(); };
    spec.noDataTextNow = [this] { return ownerName() + def_.listNoData; };
    return spec;
}

void TariffDialog::proc_ChargeListLoad() { list_->runSearch(); }

// The refusal converts to true when a check failed, and nothing is sent then. A new band needs no
// selected row, and after the reload no row is selected by this method.
void TariffDialog::btnInsertClick() {
    if (const TariffRefusal refusal = tariffAddRefusal(def_, form(), edtBrCode->text(), edtStCode->text())) {
        refuse(refusal);
        return;
    }
    const ProcCall call =
        namedCall(def_.addProc, tariffAddValues(def_, form(), edtBrCode->text(), edtStCode->text(), g_UserInfo.UserId));
    runWrite(call, {def_.addDump, def_.addRefusalPrefix, kBoxInfo, def_.addNoData, kSaved});
}

// Checks in order that a row is selected, that the typed band is acceptable and that the row has a
// key. The fields supply the new values and the selected row supplies only the key.
void TariffDialog::btnModifyClick() {
    const int record = list_->grid()->currentRecord();
    if (record < 0) {
        ShowMessageBox(kNothingToChange, kBoxError);
        return;
    }
    if (const TariffRefusal refusal = tariffBandRefusal(form())) {
        refuse(refusal);
        return;
    }
    // Taken before the write because the reload replaces the rows; the callback then finds the
    // band again by this key, even if it now stands at another place.
    const QString key = model()->value(record, TcKey);
    if (key.isEmpty()) {
        ShowMessageBox(kNoKeyToChange, kBoxError);
        return;
    }
    const ProcCall call = namedCall(QStringLiteral("SP_CSC_0346_MOD_ST_CHARGE_INFO"), tariffChangeValues(form(), key));
    runWrite(call,
             {QStringLiteral("br_st_Charge_Modify"), QString(), kBoxInfo,
              QStringLiteral("가맹점의 요금 정보를 수정하는데 실패하였습니다.\r\n"), kModified},
             [this, key] { list_->grid()->selectRecord(list_->grid()->findRecord(TcKey, key)); });
}

void TariffDialog::btnDeleteClick() {
    const int record = list_->grid()->currentRecord();
    if (record < 0) {
        ShowMessageBox(ownerName() + def_.noSelection, kBoxError);
        return;
    }
    // Asked only once a row is known to be selected, and a refusal here leaves the server
    // untouched.
    if (!userConfirmsBandDelete())
        return;
    ProcCall call(def_.deleteProc);
    call.set(u"tariffKey", model()->value(record, TcKey));
    runWrite(call, {def_.deleteDump, kDeleteFailed, kBoxError, def_.deleteNoData, kBandDeleted});
}

// Copies the clicked row into the fields, ready for btnModifyClick. A row that stands for no
// record gives a negative index and changes nothing.
void TariffDialog::cxViewBrStChargeCellClick(const QModelIndex& index) {
    const int record = model()->recordOfRow(index.row());
    if (record < 0)
        return;
    const QStringList hours = hoursOfRangeText(model()->value(record, TcHours));
    edtHourFrom->setText(hours.at(0));
    edtHourTo->setText(hours.at(1));
    edtDestName->setText(model()->value(record, TcDest));
    edtKmFrom->setText(model()->value(record, TcKmFrom));
    edtKmTo->setText(model()->value(record, TcKmTo));
    // The field takes the amount without separators, so "1,234" in the grid becomes "1234".
    // remove() edits in place, hence the copy.
    edtCharge->setText(QString(model()->value(record, TcFee)).remove(QLatin1Char(',')));
    edtAddCharge->setText(QString(model()->value(record, TcSurcharge)).remove(QLatin1Char(',')));
}

Tfrm_CMPN11::Tfrm_CMPN11(QWidget* owner) : TariffDialog(storeTariffTable(), owner) {
    frm_CMPN11 = this;
    // The spec built in the base constructor reads objectName() only when its lambda runs, so
    // naming the dialog here is early enough.
    setObjectName(QStringLiteral("frm_CMPN11"));
    // A fixed size and a close box only.
    setFixedSize(size());
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Must run before the dialog is shown, since the list call takes both codes from these boxes. The
// fourth argument is not used by this dialog.
void Tfrm_CMPN11::setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName, const QString&) {
    edtBrCode->setText(brCode);
    edtStCode->setText(stCode);
    edtOwnerName->setText(stName);
}

Tfrm_CMPN17::Tfrm_CMPN17(QWidget* owner) : TariffDialog(branchTariffTable(), owner) {
    frm_CMPN17 = this;
    setObjectName(QStringLiteral("frm_CMPN17"));
    lblOwner->setText(QStringLiteral("지사명"));
    // The base constructor sets the fee label only, so the surcharge label is set here.
    lblAddCharge->setText(branchTariffTable().surchargeCaption);
    // Bands of the branch table can be added and deleted but not changed from this dialog.
    btnModify->hide();
    setSizeGripEnabled(true);
}

// As with the store dialog, the branch code has to be set before showing, or the load stops with a
// message.
void Tfrm_CMPN17::setBranchKeys(const QString& brCode, const QString& hdCode, const QString& brName) {
    edtBrCode->setText(brCode);
    edtHdCode->setText(hdCode);
    edtOwnerName->setText(brName);
}
