#include "devices/tfrm_cid01.h"

QPointer<TfrmCID01> frmCID01;

TfrmCID01::TfrmCID01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmCID01 = this;
}

void TfrmCID01::showSettings(const QString& extension, const QString& address, int serverIndex) {
    ed_Number->setText(extension);
    ed_CID_Ip->setText(address);
    if (serverIndex >= 0 && serverIndex < ComboCidServer->count())
        ComboCidServer->setCurrentIndex(serverIndex);
    show();
}
