/*
 * Takes card details and, once pay is pressed, polls the approval box on a timer until it is
 * filled or the round of looks runs out.
 */
#include "customers/tfrm_sel09.h"

#include <QThread>

namespace {
constexpr int kTickMs = 100;
// Looks without an approval before the signature is asked for again.
constexpr int kSignTicks = 11;
} // namespace

TfrmSEL09::TfrmSEL09(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    dragBy(lblTitle);
    tmrSign.setInterval(kTickMs);
    tmrSign.setSingleShot(true);
    connect(&tmrSign, &QTimer::timeout, this, &TfrmSEL09::tmrSignTimer);
    connect(btnCardPay, &QPushButton::clicked, this, [this] { tmrSign.start(); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSEL09::btnCancelClick);
    proc_CardReset();
}

void TfrmSEL09::proc_CardReset() {
    for (QLineEdit* box : {edtCardNo, edtValidYear, edtValidMonth, edtPayAmount, edtApproval})
        box->clear();
    cboInstall->setCurrentIndex(0);
    lblStatus->clear();
    lblStatus->hide();
    unsetCursor();
}

void TfrmSEL09::tmrSignTimer() {
    tmrSign.stop();
    if (!edtApproval->text().isEmpty()) {
        signTicks_ = 0;
        return;
    }
    // The timer is single-shot, so each look starts the next. Looks 1 to 10 return with it
    // running; the 11th, about 1.1 seconds after pay, stops it and ends the round with the count
    // at 0, ready for another press.
    tmrSign.start();
    if (++signTicks_ < kSignTicks)
        return;
    tmrSign.stop();
    QThread::msleep(kTickMs);
    lblStatus->setText(QStringLiteral("다시 서명해 주세요"));
    edtApproval->clear();
    signTicks_ = 0;
}

void TfrmSEL09::btnCancelClick() {
    lblStatus->clear();
    lblStatus->hide();
    unsetCursor();
    close();
}
