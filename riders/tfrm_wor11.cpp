#include "riders/tfrm_wor11.h"

QPointer<Tfrm_WOR11> frm_WOR11;

Tfrm_WOR11::Tfrm_WOR11(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR11 = this;
}

void Tfrm_WOR11::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR11::reloadAfterResync() {
    proc_BrCombosReload();
}
