#include "customers/tfrm_msg02.h"

QPointer<Tfrm_MSG02> frm_MSG02;

Tfrm_MSG02::Tfrm_MSG02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_MSG02 = this;
}
