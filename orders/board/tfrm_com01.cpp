#include "orders/board/tfrm_com01.h"

QPointer<Tfrm_COM01> frm_COM01;

Tfrm_COM01::Tfrm_COM01(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_COM01 = this;
}

void Tfrm_COM01::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_COM01::reloadAfterResync() {
    proc_BrCombosReload();
}
