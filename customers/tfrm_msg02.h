#pragma once
// Writes one message to a rider, a branch or a store.
#include "core/ui/message_send_dialog.h"
#include "ui_tfrm_msg02.h"
#include <QDialog>
#include <QPointer>

class Tfrm_MSG02 : public QDialog, public Ui::Tfrm_MSG02, public MessageSendDialog {
    Q_OBJECT
public:
    explicit Tfrm_MSG02(QWidget* owner = nullptr);

    void proc_MessageReset() override;
    void setMessageMode(const QString& mode, const QString& targetKind) override;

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
};

extern QPointer<Tfrm_MSG02> frm_MSG02;
