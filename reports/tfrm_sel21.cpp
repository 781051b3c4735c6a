/*
 * Takes a withdrawal request from the bank details to the sent call. proc_InputClear empties the
 * form, proc_BankInfoLoad fills the account and the amounts for ReqKind and ReqCode, and
 * btnInsModClick checks the typed amount against available_ before sending. ReqKind and ReqCode
 * must be set before the load. The branch code is sent from edtBrCode, which the load does not
 * fill, so it has to be put there after the clearing.
 */
#include "reports/tfrm_sel21.h"

#include "core/grid/reply_pages.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/text/text_routines.h"
#include "reports/settlement_rules.h"

#include <QKeyEvent>

QPointer<TfrmSEL21> frmSEL21;

namespace {

// Both notes are display text only; the figures come from settle::availableAmount and the time is
// judged in settle::checkWithdrawal.
const QString kAvailableNote = QStringLiteral(
    "※ 지사출금가능금액은 \r\n    현재지사캐쉬-예치금-가맹점캐쉬 마이너스 합계-기사캐쉬합계 \r\n    를 반영한 금액입니다.");
const QString kPauseNote =
    QStringLiteral("※ 은행정산 업무관계로\r\n    23시00분 ~ 01시00분까지는 \r\n    캐쉬출금이 제한되오니 양해부탁드립니다.");
// Seven digits limit a request to 9,999,999.
constexpr int kAmountDigits = 7;

} // namespace

TfrmSEL21::TfrmSEL21(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    lblAbleNote->setText(kAvailableNote);
    lblTimeNote->setText(kPauseNote);
    for (QLineEdit* edit : {edtReqBankOutMoney, edtReqBankAbleMoney, edtReqBankHasMoney})
        edit->installEventFilter(this);
    // Connected before proc_InputClear runs, so amounts set by code pass through the same
    // formatting as typed ones.
    connect(edtReqBankOutMoney, &QLineEdit::textChanged, this, &TfrmSEL21::edtReqBankOutMoneyPropertiesChange);
    connect(btnInsMod, &QPushButton::clicked, this, &TfrmSEL21::btnInsModClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSEL21::btnCancelClick);
    proc_InputClear();
    frmSEL21 = this;
}

void TfrmSEL21::showAmount(QLineEdit* edit, qint64 value) { edit->setText(groupedNumber(value)); }

// available_ is reset with the fields, so that a limit loaded for an earlier request does not
// outlive its display.
void TfrmSEL21::proc_InputClear() {
    for (QLineEdit* edit : {edtBrName, edtBrCode, edtStName, edtBankName, edtBankCode, edtAccountNo, edtAccountOwner,
                            edtMemo})
        edit->clear();
    for (QLineEdit* edit : {edtReqBankHasMoney, edtReqBankAbleMoney, edtReqBankOutMoney})
        showAmount(edit, 0);
    available_ = 0;
}

// Stops only the typed key. Pasted text does not arrive as a minus key press, which is why the
// change handler looks for a leading minus again.
bool TfrmSEL21::eventFilter(QObject* watched, QEvent* event) {
    // No minus in the money fields.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Rewrites the amount with grouping after each change: 12345678 is cut to its first seven digits
// and shown as 1,234,567, and an empty field becomes 0. Setting the text raises textChanged again,
// so formatting_ keeps the handler from entering itself; each way out must put it back to false.
void TfrmSEL21::edtReqBankOutMoneyPropertiesChange() {
    if (formatting_)
        return;
    formatting_ = true;
    const QString text = RemoveChar(",", edtReqBankOutMoney->text()).trimmed();
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toLongLong() > 0) {
        ShowMessageBox(QStringLiteral("0보다 작은값은 입력할 수 없습니다."), kBoxInfo);
        showAmount(edtReqBankOutMoney, 0);
        edtReqBankOutMoney->setFocus();
        formatting_ = false;
        return;
    }
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && digits.size() < kAmountDigits)
            digits.append(c);
    showAmount(edtReqBankOutMoney, digits.toLongLong());
    formatting_ = false;
}

// Shows the branch or the store fields by ReqKind, then asks for the bank details. An answer
// without rows gets its own message, and a failed call just returns false.
bool TfrmSEL21::proc_BankInfoLoad() {
    const bool branch = ReqKind == QLatin1String("1");
    edtBrName->setVisible(branch);
    lblBrName->setVisible(branch);
    pnlStore->setVisible(!branch);

    ProcCall call(QStringLiteral("SP_CSC_0709_GET_BANK_INFO"));
    call.set(u"requestKind", ReqKind).set(u"requestCode", ReqCode).set(u"userId", g_UserInfo.UserId);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("get_bank_info"));
    const ProcResult result = RunDeskProc(call);
    if (!result.sent)
        return false;
    if (!result.ok)
        return false;
    if (result.rows.isEmpty()) {
        ShowMessageBox(QStringLiteral("출금 정보가 없거나 가져오는데 실패하였습니다.\r\n"), kBoxError);
        return false;
    }
    bool filled = false;
    for (const WireRow row : result.named()) {
        // Tests bank code, account number and holder in that order and names the first one
        // missing, before anything of this row is written to the form.
        const QString missing = row[u"bankCode"].isEmpty()        ? QStringLiteral("출금은행정보가 없습니다.")
                                : row[u"accountNo"].isEmpty()     ? QStringLiteral("출금계좌정보가 없습니다.")
                                : row[u"accountHolder"].isEmpty() ? QStringLiteral("출금예금주정보가 없습니다.")
                                                                  : QString();
        if (!missing.isEmpty()) {
            ShowMessageBox(missing, kBoxError);
            return false;
        }
        edtBankCode->setText(row[u"bankCode"]);
        // When no name is found for the code, the name field is left as it is.
        const QString bank = settle::bankName(row[u"bankCode"], g_BankCodes, g_BankNames);
        if (!bank.isEmpty())
            edtBankName->setText(bank);
        edtAccountNo->setText(row[u"accountNo"]);
        edtAccountOwner->setText(row[u"accountHolder"]);
        showAmount(edtReqBankHasMoney, settle::roundedAmount(row[u"cashBalance"]));
        // Kept as a number beside the formatted field, because the check before sending compares
        // with this value and not with the displayed text.
        available_ = settle::availableAmount(row[u"cashBalance"], row[u"cashKept"]);
        showAmount(edtReqBankAbleMoney, available_);
        filled = true;
    }
    return filled;
}

void TfrmSEL21::btnInsModClick() {
    // The time is taken at the moment of the click, so a dialog opened earlier is still judged by
    // the hour at which the request is made.
    const settle::Refusal refused = settle::checkWithdrawal(
        {Clock::now().time(), edtReqBankOutMoney->text(), available_, edtAccountNo->text(), edtBankCode->text(),
         g_UserInfo.HdCode});
    if (refused) {
        ShowMessageBox(refused.text, refused.category);
        return;
    }
    ProcCall call(QStringLiteral("SP_CSC_0710_PUT_BANK_SENDMONEY"));
    call.set(u"requestKind", ReqKind)
        .set(u"spare01", QString())
        .set(u"hdCode", g_UserInfo.HdCode)
        .set(u"brCode", edtBrCode->text())
        .set(u"spare04", QString())
        .set(u"spare05", QString())
        .set(u"amount", RemoveChar(",", edtReqBankOutMoney->text()))
        .set(u"bankCode", edtBankCode->text())
        .set(u"accountNo", edtAccountNo->text().trimmed())
        .set(u"accountHolder", edtAccountOwner->text())
        .set(u"memo", edtMemo->text())
        .set(u"userId", g_UserInfo.UserId);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("send_bank_money"));
    // A page in the answer counts as an accepted request. Reading that ends well without any page
    // is reported as a failed transfer, which the result of the read alone would not show.
    bool anyPage = false;
    const PageRead read = RunProcPageByPage(call, [this, &anyPage](const Rows&) {
        anyPage = true;
        ShowMessageBox(QStringLiteral("정상적으로 출금요청 되었습니다.\r\n송금완료시까지 약 5분정도 소요됩니다."),
                       kBoxError);
        hide();
        return true;
    });
    if (read == PageRead::NotSent)
        ShowMessageBox(kReceiveError, kBoxError);
    else if (read == PageRead::Ok && !anyPage)
        ShowMessageBox(QStringLiteral("출금전송에 실패하였습니다."), kBoxError);
}

// Forgets what the request was for, so both values must be set again before the next load.
void TfrmSEL21::btnCancelClick() {
    ReqKind.clear();
    ReqCode.clear();
    hide();
}
