#include "devices/tfrm_jon02.h"

QPointer<Tfrm_JON02> frm_JON02;

Tfrm_JON02::Tfrm_JON02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_JON02 = this;
}
