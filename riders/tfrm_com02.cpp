#include "riders/tfrm_com02.h"

QPointer<Tfrm_COM02> frm_COM02;

Tfrm_COM02::Tfrm_COM02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_COM02 = this;
}
