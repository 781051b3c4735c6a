#include "customers/tfrm_msg02.h"

QPointer<Tfrm_MSG02> frm_MSG02;

Tfrm_MSG02::Tfrm_MSG02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_MSG02 = this;
}

void Tfrm_MSG02::proc_MessageReset() {
    for (QString* field : {&MsgMode, &MsgRiderCode, &MsgOrderNo, &MsgOrderSeq, &MsgOrderSerial, &MsgTargetKind,
                           &MsgHdCode, &MsgBrCode, &MsgStCode, &MsgSenderCode})
        field->clear();
}

void Tfrm_MSG02::setMessageMode(const QString& mode, const QString& targetKind) {
    MsgMode = mode;
    MsgTargetKind = targetKind;
}
