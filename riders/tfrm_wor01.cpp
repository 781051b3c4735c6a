#include "riders/tfrm_wor01.h"

QPointer<Tfrm_WOR01> frm_WOR01;

Tfrm_WOR01::Tfrm_WOR01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_WOR01 = this;
}

void Tfrm_WOR01::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_WOR01::reloadAfterResync() {
    proc_HdBrCombosReload();
}
