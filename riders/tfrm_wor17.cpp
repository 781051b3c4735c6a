#include "riders/tfrm_wor17.h"

QPointer<Tfrm_WOR17> frm_WOR17;

Tfrm_WOR17::Tfrm_WOR17(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_WOR17 = this;
}
