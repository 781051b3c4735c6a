// The order window's side of the cash receipt: "영수증" opens the dialog for the loaded order,
// and the receipt state of that order is loaded with it and kept in the slot's record.
#include "core/files/daily_log.h"
#include "core/session/message_box.h"
#include "core/ui/order_board_host.h"
#include "core/ui/owned_dialog.h"
#include "orders/reception/cash_receipt.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_cash.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/wait_cursor.h"

void TfrmJON01::ButtonCashPaperClick() {
    TfrmCash* dialog = OwnedDialog(frmCash, this);
    const QString orderNo = orderSlot.orderNo();
    // Only a saved order loaded into the window can have a receipt.
    if (orderNo.isEmpty()) {
        ShowMessageBox(kNoReceiptOrder, kBoxInfo);
        return;
    }
    dialog->openFor(
        this, orderNo,
        [row = orderSlot.loadedRow()](QAnyStringView column) { return loadedField(row, column); },
        cashReceipt(), draft.customer().callTel, qint64(draft.payment().amounts.cash));
}

CashReceipt TfrmJON01::cashReceipt() const {
    CashReceipt receipt;
    receipt.idNo = orderSlot.receiptIdNo();
    receipt.custType = orderSlot.receiptCustType();
    receipt.amount = orderSlot.receiptAmount();
    receipt.present = !receipt.idNo.isEmpty();
    return receipt;
}

void TfrmJON01::keepCashReceipt(const CashReceipt& receipt) {
    orderSlot.keepReceipt(receipt.idNo, receipt.custType, receipt.amount);
    pnlPayment->showReceiptKept(receipt.present);
}

void OrderEditRegion::proc_CashReceiptLoad(const QString& orderNo) {
    // An order shown as the model of a new one ("추가접수") has no number and no receipt.
    if (orderNo.isEmpty())
        return;
    QString shown;
    {
        WaitCursor busy;
        try {
            const ProcResult result = RunProc(cashReceiptInfoCall(orderNo));
            if (result.sent) {
                for (const WireRow row : result.named())
                    window_.keepCashReceipt(cashReceiptOfRow(row));
                shown = result.collected;
                if (shown.isEmpty() && result.pages == 0)
                    shown = kReceiptInfoMissing;
            }
        } catch (const std::exception& e) {
            WriteDailyLog(QStringLiteral("JON01[proc_CashReceiptLoad]:") + QString::fromLocal8Bit(e.what()));
        }
    }
    if (!shown.isEmpty())
        ShowMessageBox(shown, kBoxError);
}
