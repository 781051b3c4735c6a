/*
 * Fills the cash-receipt dialog for an order, sends the issue or cancel request and hands an
 * accepted result back to the order window. openFor sets the mode and the fields; ButtonCashClick
 * takes them as one request, send exchanges it with the server, and applyAccepted stores the
 * result in the window that opened the dialog. An outcome text keeps the dialog open, an empty one
 * closes it.
 */
#include "orders/reception/tfrm_cash.h"

#include "core/files/daily_log.h"
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/owned_dialog.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/wait_cursor.h"

QPointer<TfrmCash> frmCash;

namespace {

constexpr int kReceiptTimeoutMs = 20000;

qint64 amountOfText(const QString& text) {
    // "12,000" gives 12000; a text that is no number gives 0.
    return QString(text).remove(QLatin1Char(',')).trimmed().toLongLong();
}

} // namespace

TfrmCash::TfrmCash(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setModal(false);
    EditCharge->setGroupSeparatorShown(true);
    connect(ButtonCash, &QPushButton::clicked, this, &TfrmCash::ButtonCashClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TfrmCash::ButtonCloseClick);
    frmCash = this;
}

void TfrmCash::openFor(TfrmJON01* window, const QString& orderNo,
                       const std::function<QString(QAnyStringView column)>& loaded,
                       const CashReceipt& receipt, const QString& callNumber, qint64 cash) {
    orderNo_ = orderNo;
    placeCashReceiptParty(party_, loaded);
    const bool issued = !receipt.idNo.isEmpty();
    if (issued) {
        EditMemo->setText(receipt.idNo);
        RadioCancel->setChecked(true);
        (receipt.custType == QLatin1String("0") ? RadioPersonal : RadioLicensee)->setChecked(true);
        EditCharge->setValue(double(amountOfText(receipt.amount)));
    } else {
        EditMemo->setText(QString(callNumber).remove(QLatin1Char('-')));
        RadioOK->setChecked(true);
        RadioPersonal->setChecked(true);
        EditCharge->setValue(double(cash));
    }
    proc_CashInputsEnable(!issued);
    window_ = window;
    ShowOwnedDialog(this);
}

void TfrmCash::proc_CashInputsEnable(bool enabled) {
    for (QWidget* input : std::initializer_list<QWidget*>{RadioPersonal, RadioLicensee, EditMemo, EditCharge})
        input->setEnabled(enabled);
}

// The request is a copy of the fields: what is sent and what applyAccepted later stores are the
// same values, even if the dialog is edited in between.
CashReceiptRequest TfrmCash::request() const {
    CashReceiptRequest r;
    r.issue = RadioOK->isChecked();
    r.orderNo = orderNo_;
    r.party = party_;
    r.userType = RadioPersonal->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    // Going through qint64 drops the decimals, so 12000.0 is sent as "12000".
    r.charge = QString::number(qint64(EditCharge->value()));
    r.idNo = EditMemo->text();
    r.userId = g_UserInfo.UserId;
    return r;
}

QString TfrmCash::send(const CashReceiptRequest& r) {
    RequestSender* sender = requestSender();
    if (!sender)
        return QString();
    // The log gets the masked envelope; the one with the real number is built for the sender
    // alone.
    WriteDebugDump(QStringLiteral("card_receipt"), maskedCashReceiptEnvelope(r));
    QStringList pages;
    int errorCode = 0;
    bool sent = false;
    {
        // A trace line of a failed exchange shows the request: never the number in clear.
        SecretScope secret({r.idNo});
        sent =
            sender->SendRequestUnchecked(cashReceiptEnvelope(r), pages, errorCode, false, kReceiptTimeoutMs);
    }
    // Returns before applyAccepted, so the receipt state kept by the order stays as it was.
    if (!sent)
        return QString();
    WriteDebugDump(QStringLiteral("card_receipt_recv"), pages.join(QStringLiteral("\r\n")));
    const QString outcome = cashReceiptOutcome(pages);
    if (outcome.isEmpty())
        applyAccepted(r);
    return outcome;
}

int TfrmCash::orderSlot() const { return window_ ? window_->slot() : -1; }

// The dialog is modeless: meanwhile the slot may have been closed or hold another order, whose
// receipt state this answer must not touch.
void TfrmCash::applyAccepted(const CashReceiptRequest& r) {
    TfrmJON01* window = window_;
    // Two empty order numbers would compare equal, hence the separate test for an empty one.
    if (!window || r.orderNo.isEmpty() || window->orderSlot.orderNo() != r.orderNo)
        return;
    // An issued receipt is kept with its number stripped of dashes. A cancelled one is replaced by
    // an empty receipt, so the next openFor starts in issue mode.
    if (r.issue)
        window->keepCashReceipt(
            CashReceipt{true, QString(r.idNo).remove(QLatin1Char('-')), r.userType, r.charge});
    else
        window->keepCashReceipt(CashReceipt{});
    ShowMessageBox(r.issue ? kReceiptIssued : kReceiptCancelled, kBoxInfo);
}

void TfrmCash::ButtonCashClick() {
    QString outcome;
    {
        WaitCursor busy;
        try {
            outcome = send(request());
        } catch (const std::exception& e) {
            WriteDailyLog(QStringLiteral("frmCash[ButtonCashClick]:") + QString::fromLocal8Bit(e.what()));
        }
    }
    // The block above has ended the wait cursor before this box opens.
    if (!outcome.isEmpty()) {
        ShowMessageBox(outcome, kBoxInfo);
        return;
    }
    close();
}

void TfrmCash::ButtonCloseClick() {
    close();
}
