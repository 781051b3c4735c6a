#include "riders/tfrm_wor19.h"

QPointer<TfrmWOR19> frmWOR19;

TfrmWOR19::TfrmWOR19(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmWOR19 = this;
}
