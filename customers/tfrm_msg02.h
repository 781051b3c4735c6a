#pragma once
// Writes one message to a rider ("1"), to one branch or store of an order ("2" to "4") or to
// the checked branches ("5") or stores ("6") of the organisation window.
#include "core/ui/message_send_dialog.h"
#include "ui_tfrm_msg02.h"
#include <QDialog>
#include <QPointer>

struct CheckedRowsSource;

class Tfrm_MSG02 : public QDialog, public Ui::Tfrm_MSG02, public MessageSendDialog {
    Q_OBJECT
public:
    explicit Tfrm_MSG02(QWidget* owner = nullptr);

    void proc_MessageReset() override;
    void setMessageMode(const QString& mode, const QString& targetKind) override;
    void setOrderTarget(const OrderMessageTarget& target) override;

    // 0 both given, 1 the title empty, 2 the content empty (both after trimming).
    static int proc_CheckInput(const QString& title, const QString& content);
    void btnOKClick();
    void btnCloseClick();
    void proc_SendToRider();
    // Sends to the target in the fields; resultText ends as "1" when the server took it. One
    // target (single) shows the outcome itself and closes the dialog on success.
    void proc_SendToOrg(QString& resultText, bool single);
    void proc_SendToChecked(const CheckedRowsSource& source, const QString& targetKind);

    QString MsgMode;
    QString MsgRiderCode;
    QString MsgOrderNo;
    QString MsgOrderSeq;
    QString MsgOrderSerial;
    QString MsgTargetKind;
    QString MsgHdCode;
    QString MsgBrCode;
    QString MsgStCode;
    QString MsgSenderCode;

protected:
    void showEvent(QShowEvent* event) override;
};

extern QPointer<Tfrm_MSG02> frm_MSG02;
