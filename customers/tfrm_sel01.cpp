#include "customers/tfrm_sel01.h"

QPointer<TfrmSel01> frmSel01;

TfrmSel01::TfrmSel01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmSel01 = this;
}
