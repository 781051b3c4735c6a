#include "orders/reception/tfrm_jon32.h"

QPointer<Tfrm_Jon32> frm_Jon32;

Tfrm_Jon32::Tfrm_Jon32(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_Jon32 = this;
}
