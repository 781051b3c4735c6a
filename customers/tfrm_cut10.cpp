/*
 * Edits one customer in a dialog that is hidden and reused between customers. Its boxes are the
 * only state: editRow() or btnNewClick() fills them, saveInput() reads them back, and
 * proc_CustomerRecordSave() checks and sends that snapshot. Customer number "0" marks a
 * registration, so whatever empties the boxes must put the "0" back. A successful save is reported
 * to the listeners and then closes the dialog, and hiding it empties the text boxes. Store users
 * pick a store, other users a distributor and branch, and that split runs through filling, reading
 * and reloading.
 */
#include "customers/tfrm_cut10.h"

#include "core/files/log.h"
#include "core/link/desk_proc.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/digit_keys.h"
#include "core/ui/plain_text_limit.h"
#include "core/ui/window_place.h"
#include "customers/customer_combos.h"
#include "customers/customer_search.h"

#include <QShowEvent>

QPointer<Tfrm_CUT10> frm_CUT10;

namespace {

// A code whose position is not above 0 counts as no right, and menuRight() is not asked about it.
bool hasRight(int menuCode) {
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

// An unlisted code leaves the current choice as it was instead of deselecting it.
void selectCode(QComboBox* codes, const QString& code) {
    const int index = codes->findText(code, Qt::MatchExactly);
    if (index >= 0)
        codes->setCurrentIndex(index);
}

} // namespace

Tfrm_CUT10::Tfrm_CUT10(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    frm_CUT10 = this;
    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    PairComboLists(cboStName, cboStCode);
    const bool store = g_UserInfo.storeUser();
    for (QWidget* w : {static_cast<QWidget*>(cboHdName), static_cast<QWidget*>(cboBrName)})
        w->setVisible(!store);
    cboStName->setVisible(store);
    if (store)
        proc_StCombosReload();
    else
        proc_HdBrCombosReload();
    GuardDigits(edtTel);
    // The memos are the columns whose limits the order window's customer popup counts in the
    // code page's bytes: one limit for one column, whichever window wrote it.
    LimitLineEditBytes(edtMemo, 200);
    LimitLineEditBytes(edtRiderMemo, 100);
    connect(btnNew, &QPushButton::clicked, this, &Tfrm_CUT10::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_CUT10::proc_CustomerRecordSave);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAddrSearch, &QPushButton::clicked, this, &Tfrm_CUT10::btnAddrSearchClick);
    // Runs after the setup so that a new editor already holds "0" in both numbers and can register
    // at once.
    emptyBoxes();
}

void Tfrm_CUT10::proc_StCombosReload() { FillCustomerStoreCombos(cboStName, cboStCode, false); }

void Tfrm_CUT10::proc_HdBrCombosReload() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, QStringLiteral("N"), QStringLiteral("N"));
}

// Does nothing for users above store level.
void Tfrm_CUT10::reloadAfterResync() {
    if (g_UserInfo.storeUser())
        proc_StCombosReload();
}

void Tfrm_CUT10::setCustomer(const QString& groupNo, const QString& customerNo) {
    edtCusGrpNo->setText(groupNo);
    edtCusNo->setText(customerNo);
}

// The search covers nested line edits too, hidden ones included. The numbers are set after the
// loop so that they end as "0", not empty.
void Tfrm_CUT10::emptyBoxes() {
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    setCustomer(QStringLiteral("0"), QStringLiteral("0"));
}

void Tfrm_CUT10::btnNewClick() {
    emptyBoxes();
    rdoKindNormal->setChecked(true);
    rdoMale->setChecked(true);
    // Index 2 is the third grade, which saveInput() sends as "03"; fillFromCustomerRow() falls
    // back to the same entry.
    cboGrade->setCurrentIndex(2);
    cboAge->setCurrentIndex(0);
}

void Tfrm_CUT10::btnAddrSearchClick() { OpenAddressSearch(QStringLiteral("CUT10")); }

void Tfrm_CUT10::editRow(const QStringList& row) {
    if (row.isEmpty()) {
        setCustomer(QStringLiteral("0"), QStringLiteral("0"));
    } else {
        // Closing runs hideEvent(), which empties the boxes, so it has to come before the fill.
        // The show() below then centres the dialog again.
        if (isVisible())
            close();
        fillFromCustomerRow(row);
    }
    show();
}

// The inverse of saveInput() for the fields both handle. Codes outside the known ones fall to a
// default: a kind other than "01" selects the shop, a sex other than "F" male, a consent other
// than "Y" no.
void Tfrm_CUT10::fillFromCustomerRow(const QStringList& reply) {
    const WireRow r(customerSearchSchema(), reply);
    if (g_UserInfo.storeUser())
        selectCode(cboStCode, r[u"orgCode"]);
    else
        selectCode(cboBrCode, r[u"orgCode"]);
    setCustomer(r[u"custGroup"], r[u"custNo"]);
    edtHdCode->clear();
    edtBrCode->clear();
    edtName->setText(r[u"custName"]);
    edtTel->setText(r[u"telephone"]);
    edtMemo->setText(r[u"counsellorMemo"]);
    edtRiderMemo->setText(r[u"riderMemo"]);
    (r[u"custKind"] == QLatin1String("01") ? rdoKindNormal : rdoKindShop)->setChecked(true);
    bool ok = false;
    // The grade counts from 1 and the combo from 0: "02" selects index 1. Text that is no number
    // counts as 3 and selects index 2.
    const int grade = r[u"grade"].toInt(&ok);
    cboGrade->setCurrentIndex((ok ? grade : 3) - 1);
    (r[u"sex"] == QLatin1String("F") ? rdoFemale : rdoMale)->setChecked(true);
    // The age band is the combo index itself, without the shift the grade needs; unreadable text
    // selects index 0.
    const int age = r[u"ageBand"].toInt(&ok);
    cboAge->setCurrentIndex(ok ? age : 0);
    (r[u"smsConsent"] == QLatin1String("Y") ? rdoSmsYes : rdoSmsNo)->setChecked(true);
    edtMapX->setText(r[u"x"]);
    edtMapY->setText(r[u"y"]);
    // edtAddr is for display only. saveInput() takes the address from edtAddrAllParam, so both
    // must be filled from the same row.
    edtAddr->setText(customerAddressLine(r));
    edtAddrDetail->setText(r[u"addrDetail"]);
    edtAddrAllParam->setText(customerAddressParam(r));
}

CustomerSaveInput Tfrm_CUT10::saveInput() const {
    CustomerSaveInput in;
    in.storeUser = g_UserInfo.storeUser();
    in.customerNo = edtCusNo->text();
    in.groupNo = edtCusGrpNo->text();
    if (in.storeUser) {
        in.hdCode = edtHdCode->text();
        in.brCode = edtBrCode->text();
        in.stCode = cboStCode->currentText();
    } else {
        in.hdCode = cboHdCode->currentText();
        in.brCode = cboBrCode->currentText();
    }
    in.name = edtName->text();
    in.kindCode = rdoKindNormal->isChecked() ? QStringLiteral("01") : QStringLiteral("02");
    // Two digits with a leading zero, counted from 1: index 0 gives "01", index 9 gives "10".
    in.gradeCode = QStringLiteral("%1").arg(cboGrade->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    in.userId = g_UserInfo.UserId;
    in.mileage = edtMileage->text();
    in.memo = edtMemo->text();
    in.riderMemo = edtRiderMemo->text();
    in.telephone = edtTel->text();
    in.sms = rdoSmsYes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    in.sex = rdoFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
    in.ageBand = QString::number(cboAge->currentIndex());
    in.addressParam = edtAddrAllParam->text();
    in.detail = edtAddrDetail->text();
    in.x = edtMapX->text();
    in.y = edtMapY->text();
    return in;
}

void Tfrm_CUT10::proc_CustomerRecordSave() {
    // The snapshot is taken once, so the check, the request and the report below all speak of the
    // same values.
    const CustomerSaveInput in = saveInput();
    const CustomerSaveRefusal refusal = customerSaveRefusal(in, hasRight(60101), hasRight(60102));
    if (refusal.refused()) {
        ShowMessageBox(refusal.text, refusal.category);
        return;
    }
    try {
        const ProcResult r = RunDeskProc(customerSaveCall(in));
        // This and the other early returns leave the dialog open with its text, so the user can
        // try again.
        if (!r.sent)
            return;
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("고객정보 저장에 실패하였습니다.\r\n"), kBoxError);
            return;
        }
        if (!r.ok)
            return;
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("CUT10[proc_CustomerRecordSave]: ") + QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return;
    }
    ShowMessageBox(in.registers() ? QStringLiteral("정상적으로 저장되었습니다.") : QStringLiteral("정상적으로 수정되었습니다."),
                   kBoxError);
    // A change reports its customer number, and the customer window searches again and focuses
    // that row. A registration reports "0" with change false, so the window only searches again.
    reportSaved({in.customerNo.trimmed(), !in.registers()});
    close();
}

void Tfrm_CUT10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; the
    // dialog then stays where the user moved it.
    if (!event->spontaneous())
        centreOnScreen(this);
}

// Minimising arrives as a spontaneous hide and must not lose what was typed.
void Tfrm_CUT10::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Closing hides the editor; what it showed goes, the radios and combos stay as they are.
    if (!event->spontaneous())
        emptyBoxes();
}
