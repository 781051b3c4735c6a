#include "riders/tfrm_wor13.h"

QPointer<Tfrm_WOR13> frm_WOR13;

Tfrm_WOR13::Tfrm_WOR13(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR13 = this;
}

void Tfrm_WOR13::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR13::reloadAfterResync() {
    proc_BrCombosReload();
}
