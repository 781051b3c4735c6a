#include "orders/board/tfrm_prt.h"

QPointer<Tfrm_PRT> frm_PRT;

Tfrm_PRT::Tfrm_PRT(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_PRT = this;
}
