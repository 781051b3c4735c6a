#include "customers/tfrm_sms01.h"

QPointer<Tfrm_SMS01> frm_SMS01;

Tfrm_SMS01::Tfrm_SMS01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_SMS01 = this;
}
