/*
 * Runs the list, add, delete and change of a store's charge bands from one member definition,
 * which the three small subclasses choose. The store's code and name live in edit boxes:
 * setStoreKeys fills them, and the requests and messages read them when they are made, so it must
 * run before loadList. A click on a row copies its band into the input boxes, form() reads them
 * back, and the add and change requests are built from that. Writes pass through runWrite, whose
 * callback loads the list again.
 */
#include "admin/band_dialog.h"

#include "admin/fee_dialog_kit.h"
#include "admin/org_widgets.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"

#include <QDoubleValidator>

// Each constructor below sets its pointer, so the newest instance is the one named; a QPointer
// turns null by itself when the dialog is deleted.
QPointer<Tfrm_CMPN16> frm_CMPN16;
QPointer<Tfrm_CMPN19> frm_CMPN19;
QPointer<Tfrm_CMPN20> frm_CMPN20;

using namespace fees;

namespace {

const char* const kTag = "Tag";

QList<ListColumn> bandColumns(const BandMemberDef& def) {
    QList<ListColumn> columns;
    for (const BandGridColumn& c : def.columns)
        columns.append(ListColumn::text(c.caption, 110));
    return columns;
}

// Works on a copy, because remove changes the string in place: "12,000" gives "12000".
QString withoutSeparators(const QString& text) { return QString(text).remove(QLatin1Char(',')); }

} // namespace

// Only a reference to the definition is kept, so it must outlive the dialog. setupUi comes first
// because it creates the widgets used in the lines after it.
BandDialog::BandDialog(const BandMemberDef& def, QWidget* owner) : QDialog(owner), def_(def) {
    setupUi(this);
    list_ = feeDialogList(this, cxViewBand, listSpec(), def.caption);
    lblBand->setText(def.bandLabel);
    lblOverlap->setText(def.bandNote);
    lblAmount1->setText(def.amount1Label);
    lblAmount2->setText(def.amount2Label);
    lblAmount2Note->setText(def.amount2Note);
    // A table without a second amount hides its three widgets, but the box still exists and form()
    // goes on reading it.
    for (QWidget* w : QList<QWidget*>{lblAmount2, edtAmount2, lblAmount2Note})
        w->setVisible(!def.amount2Label.isEmpty());
    for (QLineEdit* e : {edtFrom, edtTo, edtAmount1})
        setupAmountEdit(e);
    if (def.amount2Percent) {
        setupRateEdit(edtAmount2);
        // Allows 0 to 100 with one decimal, such as 12.5. A line edit holds one validator, so this
        // is set after setupRateEdit to be the one that stays.
        edtAmount2->setValidator(new QDoubleValidator(0, 100, 1, edtAmount2));
    } else {
        setupAmountEdit(edtAmount2);
    }
    btnInsert->setText(def.addCaption);
    // btnDeleteClick serves both buttons and reads this property to know which one was pressed.
    btnDelete->setProperty(kTag, 0);
    btnModify->setProperty(kTag, 1);
    btnModify->setVisible(def.hasModify);
    connect(btnInsert, &QPushButton::clicked, this, &BandDialog::btnInsertClick);
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(btnDelete); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnDeleteClick(btnModify); });
    // The dialog is hidden, not destroyed, so its keys and box texts stay until the next opening
    // sets them.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(cxViewBand, &QTableView::clicked, this, &BandDialog::cellClick);
}

// The store code keys the requests and the name starts the messages; the fourth argument is not
// used here.
void BandDialog::setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName, const QString&) {
    edtBrCode->setText(brCode);
    edtStCode->setText(stCode);
    edtOwnerName->setText(stName);
}

BandForm BandDialog::form() const { return {edtFrom->text(), edtTo->text(), edtAmount1->text(), edtAmount2->text()}; }

ListGridModel* BandDialog::model() const { return list_->model(); }

// The write is taken by value, so these changes stay local. Callers pass the no-data text bare;
// the owner's name and the line break are added here, and adding them in a caller too would double
// them.
void BandDialog::runWrite(const ProcCall& call, FeeWrite write) {
    write.refusalCategory = kBoxInfo;
    write.noDataText = ownerName() + write.noDataText + QStringLiteral("\r\n");
    runFeeWrite(call, write, [this] { proc_ChargeListLoad(); });
}

ListFormSpec BandDialog::listSpec() {
    // This runs in the constructor, before a store is set. The parts that depend on the store are
    // therefore lambdas that read the boxes later; a plain copy of the text here would stay empty.
    ListFormSpec spec = feeListSpec(
        bandColumns(def_), [this](const Row& row) { return bandGridRecord(def_, WireRow(procSchema(def_.listProc), row)); },
        [this] { return def_.className + QStringLiteral("[proc_ChargeListLoad]"); });
    spec.call.proc = def_.listProc;
    spec.call.placeholders = procSchema(def_.listProc).placeholders;
    spec.call.values = {ListValue::computed([this] { return edtStCode->text(); }).input(u"stCode")};
    // Some list procedures take a second value, which is sent empty.
    if (def_.listEmptySecond)
        spec.call.values.append(ListValue::fixed(QString()).input(u"spare1"));
    spec.call.dumpName = def_.listDump;
    spec.call.bareRefusal = true;
    // Without a store code there is nothing to list, so the user is told and the answer is false.
    spec.ready = [this] {
        if (!edtStCode->text().isEmpty())
            return true;
        ShowMessageBox(kNoStoreInfo, kBoxError);
        return false;
    };
    spec.noDataTextNow = [this] { return ownerName() + def_.listNoData + QStringLiteral("\r\n"); };
    return spec;
}

void BandDialog::proc_ChargeListLoad() { list_->runSearch(); }

void BandDialog::btnInsertClick() {
    const QString refusal = bandAddRefusal(def_, form(), edtStCode->text());
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxError);
        return;
    }
    // An add has no row yet, so the row key and the change flag are passed empty.
    const ProcCall call = namedCall(
        def_.addProc,
        bandRequestValues(def_, def_.addProc, form(), edtStCode->text(), QString(), g_UserInfo.UserId, QString()));
    runWrite(call, {.dump = def_.addDump, .refusalPrefix = kSaveFailed, .noDataText = def_.addNoData, .goodText = kSaved});
}

void BandDialog::btnDeleteClick(QObject* button) {
    // A null button counts as a delete.
    const bool modify = button && button->property(kTag).toInt() == 1;
    const QString word = modify ? QStringLiteral("수정") : QStringLiteral("삭제");
    const int record = list_->grid()->currentRecord();
    if (record < 0) {
        ShowMessageBox(ownerName() + def_.noSelection + QStringLiteral("\r\n"), kBoxError);
        return;
    }
    // A delete is confirmed by the user; a change is not, but its boxes must be readable.
    if (!modify && !userConfirmsBandDelete())
        return;
    // A change sends the band as the boxes hold it.
    if (modify && !amountsReadable({edtFrom, edtTo, edtAmount1, edtAmount2}))
        return;
    // Both actions use one procedure: raw column 0 of the selected row is passed where an add
    // passes an empty text, and the last value is "1" for a change and "0" for a delete.
    const ProcCall call = namedCall(
        def_.changeProc, bandRequestValues(def_, def_.changeProc, form(), edtStCode->text(),
                                           model()->value(record, model()->rawColumn(0)), g_UserInfo.UserId,
                                           modify ? QStringLiteral("1") : QStringLiteral("0")));
    runWrite(call, {.dump = def_.changeDump,
                    .refusalPrefix = bandChangeRefusal(word, QString()),
                    .noDataText = bandChangeNoData(def_, word),
                    .goodText = modify ? kModified : kBandDeleted});
}

void BandDialog::cellClick(const QModelIndex& index) {
    // A view row can lack a record; the boxes then keep their texts.
    const int record = model()->recordOfRow(index.row());
    if (record < 0)
        return;
    edtFrom->setText(withoutSeparators(model()->value(record, BcFrom)));
    edtTo->setText(withoutSeparators(model()->value(record, BcTo)));
    edtAmount1->setText(withoutSeparators(model()->value(record, BcAmount1)));
    // A negative column means that the table has no second amount to copy, so its box is left
    // alone.
    if (def_.amount2Column >= 0)
        edtAmount2->setText(withoutSeparators(model()->value(record, def_.amount2Column)));
}

Tfrm_CMPN16::Tfrm_CMPN16(QWidget* owner) : BandDialog(surchargeBands(), owner) {
    frm_CMPN16 = this;
    setObjectName(QStringLiteral("frm_CMPN16"));
}

Tfrm_CMPN19::Tfrm_CMPN19(QWidget* owner) : BandDialog(supportBands(), owner) {
    frm_CMPN19 = this;
    setObjectName(QStringLiteral("frm_CMPN19"));
}

Tfrm_CMPN20::Tfrm_CMPN20(QWidget* owner) : BandDialog(adminBands(), owner) {
    frm_CMPN20 = this;
    setObjectName(QStringLiteral("frm_CMPN20"));
}
