#pragma once
// The cash-receipt dialog of the order windows: one dialog, modeless and on top, that issues
// or cancels the receipt of the order loaded into the window that opened it last.
#include "orders/reception/cash_receipt.h"
#include "ui_tfrm_cash.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class TfrmJON01;

class TfrmCash : public QDialog, public Ui::TfrmCash {
    Q_OBJECT
public:
    explicit TfrmCash(QWidget* owner = nullptr);

    // The opening by an order window (its "영수증"): loaded(i) is field i of the order
    // loaded there, receipt what the slot keeps of its cash receipt. An order with a receipt
    // opens in cancel mode with its values locked; otherwise in issue mode with the window's
    // call number and cash amount.
    void openFor(TfrmJON01* window, const QString& orderNo,
                 const std::function<QString(QAnyStringView column)>& loaded, const CashReceipt& receipt,
                 const QString& callNumber, qint64 cash);

    void ButtonCashClick();
    void ButtonCloseClick();
    void proc_CashInputsEnable(bool enabled);

    // The slot of the window that opened the dialog last; -1 when it is gone.
    int orderSlot() const;
    const QString& orderNo() const { return orderNo_; }

private:
    CashReceiptRequest request() const;
    // The outcome text of the exchange; empty when the server accepted it or the link refused it.
    QString send(const CashReceiptRequest& request);
    void applyAccepted(const CashReceiptRequest& request);

    QString orderNo_;
    CashReceiptParty party_;
    QPointer<TfrmJON01> window_;
};

extern QPointer<TfrmCash> frmCash;
