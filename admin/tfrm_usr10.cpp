/*
 * Registers a new user or changes one loaded from the user list, in the same form. The enabled
 * state of two widgets carries the mode: a disabled id edit means change mode, and a disabled
 * check button means the id counts as checked. loadUser fills the form from a reply row, form()
 * gathers it into a UserForm, and btnInsModClick has that checked before it picks the procedure
 * and sends. Closing passes through done, which empties the text fields, and FormShow takes an
 * empty id as a new user on the next opening.
 */
#include "admin/tfrm_usr10.h"

#include "admin/user_id_check.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/digit_keys.h"

#include <QCheckBox>

QPointer<Tfrm_USR10> frm_USR10;

namespace {

// The hidden code list beside a name list.
QComboBox* pairedCodes(QComboBox* names, const QString& name) {
    auto* codes = new QComboBox(names->parentWidget());
    codes->setObjectName(name);
    codes->hide();
    // The user picks by name while the code here selects and reads by code, so both lists must
    // hold their entries in the same order.
    PairComboLists(names, codes);
    return codes;
}

// In the order of the status combo: position 0 is Y, 1 is S and 2 is E. loadUser and
// btnInsModClick both go by these positions.
const char* const kStatusCodes[] = {"Y", "S", "E"};

} // namespace

Tfrm_USR10::Tfrm_USR10(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    cboHdCode = pairedCodes(cboHdName, QStringLiteral("cboHdCode"));
    cboBrCode = pairedCodes(cboBrName, QStringLiteral("cboBrCode"));
    cboStCode = pairedCodes(cboStName, QStringLiteral("cboStCode"));
    edtUsrPw->setText(userInitPassword());
    GuardDigits(edtUsrTel);
    dtpLeaveDate->setEnabled(false);
    const QDate today = Clock::now().date();
    dtpRegDate->setDate(today);
    dtpLeaveDate->setDate(today);
    showStorePart(false);

    // activated fires even when the same entry is picked again, and currentIndexChanged also fires
    // when loadUser sets the level, so the store part follows in both cases.
    connect(cboUsrLevel, &QComboBox::activated, this, &Tfrm_USR10::levelChosen);
    connect(cboUsrLevel, &QComboBox::currentIndexChanged, this, &Tfrm_USR10::levelChosen);
    // activated comes only from the user's own choice. loadUser, which sets the branch by code,
    // therefore fills the stores itself.
    connect(cboBrName, &QComboBox::activated, this, [this] {
        if (storePartShown())
            fillStores();
    });
    // A typed change makes an earlier id check void. textEdited does not fire for setText, so
    // loading a user leaves the button alone.
    connect(edtUsrId, &QLineEdit::textEdited, this, [this] { btnIdCheck->setEnabled(true); });
    connect(chkLeaveDate, &QCheckBox::toggled, dtpLeaveDate, &QWidget::setEnabled);
    connect(btnIdCheck, &QPushButton::clicked, this, &Tfrm_USR10::btnIdCheckClick);
    connect(btnNew, &QPushButton::clicked, this, &Tfrm_USR10::btnNewClick);
    connect(btnInsMod, &QPushButton::clicked, this, &Tfrm_USR10::btnInsModClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm_USR10::btnCancelClick);
    proc_HdBrCombosReload();
    frm_USR10 = this;
}

void Tfrm_USR10::proc_HdBrCombosReload() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, QStringLiteral("N"), QStringLiteral("N"));
}

void Tfrm_USR10::reloadAfterResync() { proc_HdBrCombosReload(); }

void Tfrm_USR10::showStorePart(bool visible) { pnlStore->setVisible(visible); }

void Tfrm_USR10::levelChosen(int position) { showStorePart(position >= kFirstStoreLevelPosition); }

void Tfrm_USR10::fillStores() {
    cboStName->clear();
    cboStCode->clear();
    // The stores depend on the selected branch, so the branch must be chosen before this runs.
    const QString brCode = cboBrCode->currentText();
    for (int i = 0; i < g_StoreList.count(); ++i) {
        const TST_NO_LIST store = g_StoreList.at(i);
        // The first entry without a store code ends the list; whatever stands after it is not
        // looked at.
        if (store.StCode().isEmpty())
            break;
        if (store.BrCode() != brCode)
            continue;
        // Code and name are added together, which keeps the two combos at the same positions.
        cboStCode->addItem(store.StCode());
        cboStName->addItem(store.StName());
    }
}

void Tfrm_USR10::selectBranch(const QString& brCode) {
    // A code that is not in the combo gives -1, which leaves no branch selected.
    cboBrCode->setCurrentIndex(cboBrCode->findText(brCode, Qt::MatchExactly));
    // The user stays with the distributor of their own branch, whatever the combo showed first.
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST branch = g_BranchList.at(i);
        if (branch.BrCode() == brCode) {
            cboHdCode->setCurrentIndex(cboHdCode->findText(branch.HdCode(), Qt::MatchExactly));
            return;
        }
    }
}

void Tfrm_USR10::editRow(const QStringList& row) {
    if (row.isEmpty())
        show();
    else
        loadUser(row);
}

void Tfrm_USR10::loadUser(const QStringList& fields) {
    const WireRow row(procSchema(u"SP_CSC_0503_GET_USR_LIST"), fields);
    // The reload comes first, because the selections made below need the filled combos.
    proc_HdBrCombosReload();
    const int level = UserLevel(row[u"level"], 10);
    loadedLevel_ = row[u"level"];
    showStorePart(level >= 20 && level <= 22);
    selectBranch(row[u"brCode"]);
    // A distributor's user has no branch: the distributor is its own.
    if (row[u"brCode"].isEmpty())
        cboHdCode->setCurrentIndex(cboHdCode->findText(row[u"hdCode"], Qt::MatchExactly));
    // Puts the dialog into change mode. It is done here as well as in FormShow, since a dialog
    // that is already visible gets no new show event.
    edtUsrId->setEnabled(false);
    if (storePartShown()) {
        // Needs the branch that selectBranch has just set; only then can the store code be found
        // in the combo.
        fillStores();
        cboStCode->setCurrentIndex(cboStCode->findText(row[u"stCode"], Qt::MatchExactly));
    }
    edtUsrId->setText(row[u"userId"]);
    edtUsrName->setText(row[u"userName"]);
    edtUsrTel->setText(row[u"tel"]);
    const int position = userLevelPosition(level);
    if (position >= 0)
        cboUsrLevel->setCurrentIndex(position);
    // The list carries the user's password: it is held here to be sent again when none is
    // typed, so a change never blanks it, and never put into the box, which stays empty.
    const bool locked = userPasswordLocked(g_UserInfo.UserType, g_UserInfo.UserId, row[u"level"], row[u"userId"]);
    loadedPassword_ = row[u"password"];
    edtUsrPw->clear();
    edtUsrPw->setEnabled(!locked);
    edtUsrPw->setEchoMode(locked ? QLineEdit::Password : QLineEdit::Normal);
    for (int i = 0; i < 3; ++i)
        if (row[u"status"] == QLatin1String(kStatusCodes[i]))
            cboUsrStatus->setCurrentIndex(i);
    // The two dates arrive in different forms: the registration date as "2024-03-15", perhaps with
    // more behind it, and the leaving date as "20240315".
    dtpRegDate->setDate(QDate::fromString(row[u"regDate"].left(10), QStringLiteral("yyyy-MM-dd")));
    const QString leaving = row[u"leaveDate"];
    if (!leaving.isEmpty()) {
        dtpLeaveDate->setDate(QDate::fromString(leaving.left(8), QStringLiteral("yyyyMMdd")));
        chkLeaveDate->setChecked(true);
    } else {
        chkLeaveDate->setChecked(false);
    }
    edtUsrMemo->setText(row[u"memo"]);
    // form() reads the disabled button as an id already checked, which holds for a user that
    // exists.
    btnIdCheck->setEnabled(false);
    show();
    raise();
}

void Tfrm_USR10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_USR10::FormShow() {
    // The id has to be in its edit before the dialog is shown, because it alone decides here. With
    // an id, the identity, level and belonging are locked; without one, they are open.
    const bool newUser = edtUsrId->text().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(btnIdCheck), static_cast<QWidget*>(edtUsrId),
                       static_cast<QWidget*>(cboUsrLevel), static_cast<QWidget*>(cboHdName),
                       static_cast<QWidget*>(cboBrName), static_cast<QWidget*>(cboStName)})
        w->setEnabled(newUser);
}

void Tfrm_USR10::btnNewClick() {
    // Emptying comes first, then everything a loaded user had locked is opened again. With the id
    // edit enabled, the next save registers a user, and the enabled check button asks for a new id
    // check.
    FormClose();
    for (QWidget* w : {static_cast<QWidget*>(btnIdCheck), static_cast<QWidget*>(edtUsrId),
                       static_cast<QWidget*>(edtUsrPw), static_cast<QWidget*>(cboUsrLevel),
                       static_cast<QWidget*>(cboHdName), static_cast<QWidget*>(cboBrName),
                       static_cast<QWidget*>(cboStName)})
        w->setEnabled(true);
    edtUsrPw->setEchoMode(QLineEdit::Normal);
    chkLeaveDate->setChecked(false);
    dtpLeaveDate->setEnabled(false);
}

void Tfrm_USR10::btnIdCheckClick() {
    if (proc_UserIdCheck(edtUsrId->text()))
        btnIdCheck->setEnabled(false);
}

UserForm Tfrm_USR10::form() const {
    UserForm f;
    f.newUser = !changeMode();
    f.idChecked = !btnIdCheck->isEnabled();
    f.id = edtUsrId->text();
    // A typed password wins. Left empty, a change sends the loaded one again, while a new user's
    // empty password goes on to checkUserSave as it is.
    f.password = edtUsrPw->text().isEmpty() && changeMode() ? loadedPassword_ : edtUsrPw->text();
    f.name = edtUsrName->text();
    f.tel = edtUsrTel->text();
    f.hdCode = cboHdCode->currentText();
    // A distributor's user goes out without a branch, whatever the branch combo shows.
    f.brCode = levelHasBranch(cboUsrLevel->currentIndex()) ? cboBrCode->currentText() : QString();
    // Without the store part on screen the store code goes out empty, even if the hidden combo
    // still holds one.
    f.stCode = storePartShown() ? cboStCode->currentText() : QString();
    f.levelPosition = cboUsrLevel->currentIndex();
    f.loadedLevel = loadedLevel_;
    f.ownAccount = f.id.trimmed() == g_UserInfo.UserId.trimmed();
    // The date is filled in whether or not the box is ticked, so leaving tells if it counts.
    f.leaving = chkLeaveDate->isChecked();
    f.leavingDate = dtpLeaveDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    return f;
}

void Tfrm_USR10::btnInsModClick() {
    const UserForm f = form();
    const UserSaveCheck check = checkUserSave(f, g_UserInfo.UserType, g_MenuRights);
    if (!check.passed()) {
        ShowMessageBox(check.refusal, check.category);
        return;
    }
    // Both procedures name the same values; the change sends the memo before the leaving date.
    ProcCall call(f.newUser ? QStringLiteral("SP_CSC_0501_PUT_USR_INFO") : QStringLiteral("SP_CSC_0502_MOD_USR_INFO"));
    // The phone number and leaving date are taken from the check's result, not from the form. The
    // status position is clamped to 0 to 2, so a combo without a selection sends Y.
    call.set(u"userId", f.id)
        .setSecret(u"password", f.password)
        .set(u"userName", f.name)
        .set(u"hdCode", f.hdCode)
        .set(u"brCode", f.brCode)
        .set(u"stCode", f.stCode)
        .set(u"level", QString::number(kUserLevelCodes.at(f.levelPosition)))
        .set(u"spare7", QString())
        .set(u"spare8", QString())
        .set(u"operatorId", g_UserInfo.UserId)
        .set(u"status", QString::fromLatin1(kStatusCodes[qBound(0, cboUsrStatus->currentIndex(), 2)]))
        .set(u"tel", check.tel)
        .set(u"leaveDate", check.leavingDate)
        .set(u"memo", edtUsrMemo->text());
    call.dump(QStringLiteral("user_info_saveNupdate")).refusalPrefix(QString()).refusalCategory(kBoxInfo);
    const ProcResult r = RunDeskProc(call);
    if (!r.sent)
        return;
    // A malformed reply is kept out of this message; without rows it ends at the saved test below.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("사용자 정보가 없거나 가져오는데 실패하였습니다.\r\n"), kBoxError);
        return;
    }
    // A non-empty row in the reply is the sign of success. Without one the dialog stays open with
    // what was typed.
    bool saved = false;
    for (const Row& row : r.rows) {
        if (row.isEmpty())
            continue;
        ShowMessageBox(f.newUser ? QStringLiteral("정상적으로 저장되었습니다.") : QStringLiteral("정상적으로 수정되었습니다."),
                       kBoxError);
        saved = true;
    }
    if (!saved)
        return;
    // Reported before closing, so the user list searches again while this dialog finishes.
    reportSaved({});
    close();
}

void Tfrm_USR10::btnCancelClick() { close(); }

void Tfrm_USR10::done(int result) {
    // accept, reject and close all come through here. If the id stayed in its edit, the next
    // opening without a row would be taken for a change.
    FormClose();
    QDialog::done(result);
}

void Tfrm_USR10::FormClose() {
    for (QLineEdit* edit : {edtUsrId, edtUsrPw, edtUsrName, edtUsrTel, edtUsrMemo})
        edit->clear();
    // The loaded password goes together with the fields, so it cannot be sent for the next user.
    loadedPassword_.clear();
    const QDate today = Clock::now().date();
    dtpRegDate->setDate(today);
    dtpLeaveDate->setDate(today);
}

