/*
 * Shows what a loan request will hold and sends it on demand. The loan window calls fill() first,
 * which sets the visible figures and keeps the three texts for the server; requestLoan() then
 * sends those texts and hides the dialog once the loan is granted.
 */
#include "reports/tfrm_lon01.h"

#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/ui/busy_cursor.h"
#include "reports/loan_figures.h"

TfrmLON01::TfrmLON01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The loan window stays usable while the dialog is open, so ticks may change meanwhile. The
    // request still sends the texts of the last fill().
    setModal(false);
    clearFields();
    connect(btnClose, &QPushButton::clicked, this, [this] {
        clearFields();
        hide();
    });
    connect(btnRequest, &QPushButton::clicked, this, &TfrmLON01::requestLoan);
}

void TfrmLON01::clearFields() {
    edtStoreName->clear();
    edtCash->setText(QStringLiteral("0"));
    edtCount->setText(QStringLiteral("0"));
    edtAmount->setText(QStringLiteral("0"));
}

void TfrmLON01::fill(const QString& storeName, int count, qint64 cashHundredths, qint64 loanHundredths,
                     const QString& logNos, const QString& fees, const QString& amounts) {
    edtStoreName->setText(storeName);
    edtCount->setText(groupedNumber(qint64(count)));
    edtCash->setText(groupedNumber(loans::wonOf(cashHundredths)));
    edtAmount->setText(groupedNumber(loans::wonOf(loanHundredths)));
    LogNos = logNos;
    Fees = fees;
    Amounts = amounts;
}

bool TfrmLON01::requestLoan() {
    const BusyCursor busy;
    // The three texts describe the same ticked sales, so one empty text is enough to stop the
    // request before the server is called.
    if (LogNos.isEmpty() || Fees.isEmpty() || Amounts.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 대출 항목이 없습니다."), kBoxInfo);
        return false;
    }
    ProcCall call(QStringLiteral("PKG_ZOD_03_LOAN.SP_MOD_CARD_LOAN"));
    call.set(u"userId", g_UserInfo.UserId).set(u"logNos", LogNos).set(u"fees", Fees).set(u"loanAmounts", Amounts);
    call.timeout(20000).dump(QStringLiteral("store_loan_request"));
    const loans::GrantReply reply = loans::RunGrantProc(call, QStringLiteral("대출신청을 실패하였습니다."),
                                                        QStringLiteral("정상적으로 대출이 신청되었습니다."));
    if (!reply.sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return false;
    }
    // The server's answer is shown whether it granted the loan or not.
    ShowMessageBox(reply.slot, kBoxError);
    // After a refusal the dialog stays open with its texts kept, so the same request can be sent
    // again.
    if (reply.granted)
        hide();
    return reply.granted;
}
