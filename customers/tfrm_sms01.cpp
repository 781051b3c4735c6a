#include "customers/tfrm_sms01.h"

QPointer<Tfrm_SMS01> frm_SMS01;

Tfrm_SMS01::Tfrm_SMS01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_SMS01 = this;
}

void Tfrm_SMS01::setSendFields(const QString& mode, const QString& storeFlag, const QString& orgCode) {
    SendMode = mode;
    SendStoreFlag = storeFlag;
    SendOrgCode = orgCode;
}

void Tfrm_SMS01::setReceiverVisible(bool visible) {
    cxLbRcv->setVisible(visible);
    ed_receiver->setVisible(visible);
}

void Tfrm_SMS01::prepareMessage(const QString& sender, const QStringList& recipients) {
    mm_message->clear();
    ed_send->setText(sender);
    ls_sms->clear();
    ls_sms->addItems(recipients);
}
