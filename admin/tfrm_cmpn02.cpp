/*
 * Drives one reusable form that registers a new branch or changes a stored one, with the branch's
 * master account. The branch code box decides which: empty means new, filled means stored, and the
 * showing, saving and button states follow from it. A list row is spread over the widgets before
 * the dialog is shown, and form() gathers them again for a save. Saving takes up to two requests,
 * the branch first and its master account second, then reports the code and closes. Closing
 * empties the text boxes, so whatever needs them must run before that.
 */
#include "admin/tfrm_cmpn02.h"

#include "admin/branch_keyed_dialog.h"
#include "admin/master_account.h"
#include "admin/org_widgets.h"
#include "admin/user_id_check.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/owned_dialog.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QShowEvent>

// Set by the constructor; being a QPointer it turns null by itself when the dialog is destroyed.
QPointer<Tfrm_CMPN02> frm_CMPN02;

namespace {

const QString kNoBranchText = QStringLiteral("지사정보를 저장하는데 실패하였습니다.\r\n");
const QString kBranchLevel = QStringLiteral("32");
// Starting choices of a new branch. The range and time also stand in when a loaded branch has near
// dispatch off.
const QString kDefaultRoadFactor = QStringLiteral("1.3");
const QString kDefaultRange = QStringLiteral("500M");
const QString kDefaultTime = QStringLiteral("30초");

} // namespace

Tfrm_CMPN02* BranchEditor(QWidget* owner) { return OwnedDialog(frm_CMPN02, owner); }

// The order matters: the combos are paired and filled before btnNewClick() picks their first
// entries, and a fresh dialog therefore starts as an empty new branch.
Tfrm_CMPN02::Tfrm_CMPN02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN02 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Other code here moves just one box of a pair, such as the name in btnNewClick() or the bank
    // code in loadChoices(), while form() reads the codes. It relies on this pairing to keep both
    // on the same entry.
    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboOutBankNM, cboOutBankCD);
    proc_HdBrCombosReload();
    FillCodeCombos(cboOutBankNM, cboOutBankCD);
    connectControls();
    scrollWheelBySteps(sbxMain);
    btnNewClick();
}

void Tfrm_CMPN02::connectControls() {
    filterDigitKeys({edtHP1, edtOfficeTel, edtFax, edtOutBankAccount, edtAddDvryCharge});
    // Enter ends an entry; it must not press 신규 and empty the form.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(btnNew, &QPushButton::clicked, this, &Tfrm_CMPN02::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_CMPN02::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnIdCheck, &QPushButton::clicked, this, &Tfrm_CMPN02::btnIdCheckClick);
    // toggled fires when the button goes on and when it goes off, also when code changes it, so
    // this one connection covers both radio buttons. It does not fire when the choice stays the
    // same.
    connect(rdoNearYes, &QRadioButton::toggled, this, &Tfrm_CMPN02::stackRows);
    // The address dialog writes its result back through its caller key.
    connect(btnAddrSearch, &QPushButton::clicked, this, [] { OpenAddressSearch(QStringLiteral("CMPN02")); });
    connect(btnRepTel, &QPushButton::clicked, this, [this] { openBranchDialog(QStringLiteral("Tfrm_CMPN14"), false); });
    connect(btnQuickFee, &QPushButton::clicked, this,
            [this] { openBranchDialog(QStringLiteral("Tfrm_CMPN17"), false); });
    connect(btnErrandFee, &QPushButton::clicked, this, [this] { openBranchDialog(QStringLiteral("TfrmCMPN22"), true); });
}

// Opens a side dialog for the branch on the form. The keys are handed over through the
// BranchKeyedDialog interface, so a dialog that does not implement it gets none. They are set
// before loadList(), because the list belongs to the branch they name.
void Tfrm_CMPN02::openBranchDialog(const QString& className, bool loadList) {
    OpenOwnedDialog(className, this, [this, loadList](QWidget* dialog) {
        auto* keyed = dynamic_cast<BranchKeyedDialog*>(dialog);
        if (!keyed)
            return;
        keyed->setBranchKeys(edtBRCode->text(), cboHdCode->currentText(), edtBRName->text());
        if (loadList)
            keyed->loadList();
    });
}

void Tfrm_CMPN02::proc_HdBrCombosReload() { FillEditorHdBrCombos(cboHdCode, cboHdName); }

void Tfrm_CMPN02::reloadAfterResync() { proc_HdBrCombosReload(); }

// The column number is the same one loadTexts() passes to branch::ratiosOf(), so both must keep
// the same order. form() sends back column 2 alone; the other two are just shown.
QList<QLineEdit*> Tfrm_CMPN02::ratioEdits(int tableColumn) const {
    switch (tableColumn) {
    case 0:
        return {edtHo1, edtHo2, edtHo3, edtHo4, edtHo5};
    case 1:
        return {edtHd1, edtHd2, edtHd3, edtHd4, edtHd5};
    default:
        return {edtBr1, edtBr2, edtBr3, edtBr4, edtBr5};
    }
}

// Safe to call repeatedly: it derives the range row from the radio button and lays the rows out
// again from the top. The visibility is settled before the stacking.
void Tfrm_CMPN02::stackRows() {
    pnlNearRange->setVisible(rdoNearYes->isChecked());
    StackEditorRows(pnlRows, {pnlBasic, pnlDirect, pnlMaster, pnlBiz, pnlBizKind, pnlContact, pnlAddress, pnlStatus,
                              pnlRatio, pnlRepTel, pnlQuickFee, pnlErrandFee, pnlAddFee, pnlNear, pnlNearRange, pnlBank,
                              pnlVAccount, pnlCash});
    sbxMain->verticalScrollBar()->setSingleStep(23);
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored. Skipping it keeps such a restore from resetting the controls.
void Tfrm_CMPN02::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        applyShowing();
}

// Relies on the code box being filled before the dialog is shown. A stored branch has its master
// id fixed and gains the rows that need an existing branch; a new one gets the id check instead.
void Tfrm_CMPN02::applyShowing() {
    const bool stored = !edtBRCode->text().isEmpty();
    btnSave->setEnabled(true);
    btnIdCheck->setVisible(!stored);
    edtMasterID->setReadOnly(stored);
    pnlRepTel->setVisible(stored);
    pnlQuickFee->setVisible(stored);
    stackRows();
}

// Line edits are found by type at any depth, so a newly added one is cleared without being listed
// here. The zeros must come after that loop or it would wipe them. Emptying the code box also
// turns the form back into a new branch.
void Tfrm_CMPN02::clearOnClose() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    edtAddDvryCharge->setText(QStringLiteral("0"));
    for (QLineEdit* e : {edtLimitCash, edtDepositCash})
        e->setText(QStringLiteral("0"));
    rdoDirectNo->setChecked(true);
}

void Tfrm_CMPN02::closeEvent(QCloseEvent* event) {
    clearOnClose();
    QDialog::closeEvent(event);
}

// Escape comes here directly and not through closeEvent(), so the clearing is needed in both
// places. Running it twice for one closing changes nothing more.
void Tfrm_CMPN02::reject() {
    clearOnClose();
    QDialog::reject();
}

// form() takes the read-only state as the sign that the password was loaded and not typed, so
// masking and read-only have to change together.
void Tfrm_CMPN02::setPasswordLocked(bool locked) {
    edtMasterPass->setEchoMode(locked ? QLineEdit::Password : QLineEdit::Normal);
    edtMasterPass->setReadOnly(locked);
}

// Sets the row visibility and the id controls itself, because pressing the button on an open
// dialog brings no show event and so no applyShowing(). The clearing comes first, as the defaults
// are laid over it.
void Tfrm_CMPN02::btnNewClick() {
    clearOnClose();
    edtMasterID->setReadOnly(false);
    setPasswordLocked(false);
    pnlQuickFee->setVisible(false);
    pnlRepTel->setVisible(false);
    btnIdCheck->setVisible(true);
    btnIdCheck->setEnabled(true);
    // An empty list gets -1, which is no selection, instead of an index that does not exist.
    cboHdName->setCurrentIndex(cboHdName->count() > 0 ? 0 : -1);
    cboBrStatus->setCurrentIndex(0);
    cboOutBankNM->setCurrentIndex(cboOutBankNM->count() > 0 ? 0 : -1);
    // The box's entries stand in the order of kVanCodes, so a position in that list is also the
    // box index. form() makes the opposite step.
    cboBansa->setCurrentIndex(int(store::kVanCodes.indexOf(store::kNoVan)));
    showComboText(cboDisProduct, kDefaultRoadFactor);
    rdoNearNo->setChecked(true);
    showComboText(ComboMatchDis, kDefaultRange);
    showComboText(ComboMatchTime, kDefaultTime);
    chooseRadio(rdoDvrySurYes, rdoDvrySurNo, true);
    chooseRadio(rdoQuickSurYes, rdoQuickSurNo, true);
    stackRows();
}

// The schema gives the fields their column names, so it has to match the procedure that delivered
// the row. Everything is filled before the dialog is shown, since applyShowing() looks at the code
// box.
void Tfrm_CMPN02::proc_BranchEditorLoad(const QStringList& fields) {
    const WireRow row(procSchema(u"SP_CSC_0331_V_20131205"), fields);
    loadTexts(row);
    loadChoices(row);
    // Needed even though the radio button is connected to it: a branch with the same near dispatch
    // setting as before causes no toggled signal.
    stackRows();
    ShowOwnedDialog(this);
}

void Tfrm_CMPN02::editRow(const QStringList& row) {
    if (row.isEmpty())
        ShowOwnedDialog(this);
    else
        proc_BranchEditorLoad(row);
}

void Tfrm_CMPN02::loadTexts(const WireRow& row) {
    // Pairs each plain text box with its column. A box that is also saved needs its counterpart in
    // form().
    const struct {
        QLineEdit* edit;
        const char16_t* column;
    } texts[] = {
        {edtBRName, u"brName"},
        {edtBRCode, u"brCode"},
        {edtCCCode, u"callCenterCode"},
        {edtSNum, u"bizNo"},
        {edtBrCeo, u"ceoName"},
        {edtEmail, u"email"},
        {edtOfficeTel, u"tel"},
        {edtHP1, u"mobile"},
        {edtFax, u"fax"},
        {edtCyberBank, u"virtualAccountNo"},
        {edtVBank, u"virtualBank"},
        {edtTerminalID, u"terminalId"},
        {edtMasterID, u"masterId"},
        {edtMasterPass, u"masterPassword"},
        {edtMapX, u"mapX"},
        {edtMapY, u"mapY"},
        {edtAddrDetail, u"addrDetail"},
        {edtOutBankAccount, u"outAccount"},
        {edtOutBankOwner, u"outOwner"},
        {edtBizCon, u"bizCondition"},
        {memBizType, u"bizType"},
        {edtAddDvryCharge, u"extraDeliveryFee"},
        {EditBizName, u"bizName"},
    };
    for (const auto& t : texts)
        t.edit->setText(row[t.column]);
    for (int table = 0; table < 3; ++table) {
        const std::array<QString, 5> ratios = branch::ratiosOf(row, table);
        const QList<QLineEdit*> edits = ratioEdits(table);
        for (int i = 0; i < 5; ++i)
            edits.at(i)->setText(ratios[size_t(i)]);
    }
    // Two forms of one address: the parameter text is what form() sends, the other is for reading.
    edtAddrAllParam->setText(branch::addressParamText(row));
    edtAddr->setText(branch::addressShownText(row));
    setAmountText(edtLimitCash, row[u"orderLimitCash"]);
    setAmountText(edtDepositCash, row[u"depositCash"]);
}

void Tfrm_CMPN02::loadChoices(const WireRow& row) {
    const auto yes = [&row](QAnyStringView column) { return row[column] == QLatin1String("Y"); };
    chooseRadio(rdoDirectYes, rdoDirectNo, branch::isDirectBranch(row));
    // A code that is not in the list gives no index, and the box then keeps its present choice.
    if (const auto van = store::vanIndexOf(row[u"vanCode"]))
        cboBansa->setCurrentIndex(*van);
    if (const auto status = store::statusIndexOf(row[u"status"]))
        cboBrStatus->setCurrentIndex(*status);
    chooseRadio(rdoDvrySurYes, rdoDvrySurNo, yes(u"surchargeYn"));
    chooseRadio(rdoQuickSurYes, rdoQuickSurNo, yes(u"quickSurchargeYn"));
    // Back to the first entry before the search, or a branch without a bank would keep the bank of
    // the one loaded before it. The empty code is excluded because it could match an entry whose
    // code is empty.
    cboOutBankNM->setCurrentIndex(cboOutBankNM->count() > 0 ? 0 : -1);
    const QString outBank = row[u"outBankCode"];
    const int bank = cboOutBankCD->findText(outBank);
    if (bank >= 0 && !outBank.isEmpty())
        cboOutBankCD->setCurrentIndex(bank);
    showComboText(cboDisProduct, branch::roadFactorText(row[u"roadFactor"]));
    const bool near = yes(u"nearDispatch");
    chooseRadio(rdoNearYes, rdoNearNo, near);
    // The unit is added for display: a range of 300 with near dispatch on shows 300M. With it off,
    // the default appears whatever the row holds.
    showComboText(ComboMatchDis, near ? row[u"nearRange"] + QLatin1Char('M') : kDefaultRange);
    showComboText(ComboMatchTime, near ? branch::dispatchTimeText(row[u"nearSeconds"]) : kDefaultTime);
    setPasswordLocked(branch::masterPasswordLocked(row[u"masterLevel"], row[u"masterId"], g_UserInfo.UserType,
                                                   g_UserInfo.UserId));
}

branch::BranchForm Tfrm_CMPN02::form() const {
    branch::BranchForm f;
    f.hdCode = cboHdCode->currentText();
    f.brCode = edtBRCode->text();
    f.brName = edtBRName->text();
    f.direct = rdoDirectYes->isChecked();
    f.bizNo = edtSNum->text();
    f.ceo = edtBrCeo->text();
    f.email = edtEmail->text();
    f.mobile = edtHP1->text();
    f.tel = edtOfficeTel->text();
    f.fax = edtFax->text();
    f.cyberAccount = edtCyberBank->text();
    f.operatorId = g_UserInfo.UserId;
    f.statusIndex = cboBrStatus->currentIndex();
    f.mapX = edtMapX->text();
    f.mapY = edtMapY->text();
    // With nothing selected the index is -1, and value() then returns its fallback, kNoVan.
    f.vanCode = store::kVanCodes.value(cboBansa->currentIndex(), store::kNoVan);
    f.terminalId = edtTerminalID->text();
    const QList<QLineEdit*> own = ratioEdits(2);
    for (int i = 0; i < 5; ++i)
        f.ratios[size_t(i)] = own.at(i)->text();
    f.deliverySurcharge = rdoDvrySurYes->isChecked();
    f.addrAllParam = edtAddrAllParam->text();
    f.addrDetail = edtAddrDetail->text();
    f.quickSurcharge = rdoQuickSurYes->isChecked();
    // Both no selection and the entry meaning "not chosen" count as no bank.
    f.bankChosen = cboOutBankNM->currentIndex() >= 0 && cboOutBankNM->currentText() != QStringLiteral("선택없음");
    f.outBankCode = cboOutBankCD->currentText();
    f.outAccount = edtOutBankAccount->text();
    f.outOwner = edtOutBankOwner->text();
    f.bizCon = edtBizCon->text();
    f.bizType = memBizType->text();
    f.addDeliveryCharge = edtAddDvryCharge->text();
    f.roadFactor = cboDisProduct->currentText();
    f.bizName = EditBizName->text();
    f.nearDispatch = rdoNearYes->isChecked();
    f.nearRange = ComboMatchDis->currentText();
    f.nearTime = ComboMatchTime->currentText();
    f.masterId = edtMasterID->text();
    // A locked box holds the loaded password, which is not the operator's to send.
    f.masterPassword = edtMasterPass->isReadOnly() && f.stored() ? QString() : edtMasterPass->text();
    return f;
}

void Tfrm_CMPN02::btnIdCheckClick() {
    // The save does not require the check; a free id only disables the button.
    if (proc_UserIdCheck(edtMasterID->text(), QStringLiteral("br_id_check")))
        btnIdCheck->setEnabled(false);
}

void Tfrm_CMPN02::btnSaveClick() { InsertNUpdateBRInfo(edtBRCode->text().isEmpty() ? 1 : 2); }

// Checks the form, saves the branch, then the master account. A failure at any step returns false
// and leaves the dialog open with what was typed.
bool Tfrm_CMPN02::InsertNUpdateBRInfo(int mode) {
    branch::BranchForm f = form();
    if (mode == 1)
        f.brCode.clear();
    if (const branch::Refusal refusal = branch::branchSaveRefusal(f, g_MenuRights)) {
        ShowMessageBox(refusal.text, refusal.category);
        return false;
    }
    const bool change = mode == 2;
    const auto stored = RunEditorSaveStep(branch::branchSaveCall(f), {kNoBranchText, QString()}, kBranchSaveSteps);
    if (!stored)
        return false;
    // A new branch gets its code from the reply. It goes into the box because the master account
    // and finishSave() read it there.
    if (!change)
        for (const Row& row : *stored)
            if (!row.isEmpty())
                edtBRCode->setText(WireRow(procSchema(u"SP_CSC_0304_V_20140306"), row)[u"brCode"]);
    // The list no longer brings the master's password: an empty box keeps the stored one.
    if (change && f.masterPassword.isEmpty()) {
        finishSave(true);
        return true;
    }
    // The code comes from the box and not from f, which was filled before the reply and has an
    // empty code for a new branch.
    const MasterAccount master{f.masterId, f.masterPassword, f.hdCode, edtBRCode->text(), QString(),
                               kBranchLevel, g_UserInfo.UserId};
    const auto saved = RunEditorSaveStep(change ? masterPasswordCall(master) : masterRegisterCall(master),
                                         {kNoBranchText, QStringLiteral("1")}, kBranchSaveSteps);
    // This step also needs at least one row in the reply; the branch step fails just when it
    // returns no result.
    if (!saved || saved->isEmpty())
        return false;
    finishSave(change);
    return true;
}

// The code is copied out and reported before close(), which empties its box.
void Tfrm_CMPN02::finishSave(bool change) {
    const QString code = edtBRCode->text();
    ShowMessageBox(change ? QStringLiteral("정상적으로 수정되었습니다.") : QStringLiteral("정상적으로 저장되었습니다."),
                   kBoxError);
    reportSaved({code, change});
    close();
}
