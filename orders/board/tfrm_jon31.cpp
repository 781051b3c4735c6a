#include "orders/board/tfrm_jon31.h"

QPointer<Tfrm_JON31> frm_JON31;

Tfrm_JON31::Tfrm_JON31(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_JON31 = this;
}
