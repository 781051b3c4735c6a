#include "riders/tfrm_jon10.h"

QPointer<Tfrm_JON10> frm_JON10;

Tfrm_JON10::Tfrm_JON10(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_JON10 = this;
}
