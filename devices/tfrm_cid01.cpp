#include "devices/tfrm_cid01.h"

QPointer<TfrmCID01> frmCID01;

TfrmCID01::TfrmCID01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmCID01 = this;
}
