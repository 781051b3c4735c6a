#include "admin/tfrm_usr10.h"

QPointer<Tfrm_USR10> frm_USR10;

Tfrm_USR10::Tfrm_USR10(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_USR10 = this;
}

void Tfrm_USR10::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_USR10::reloadAfterResync() {
    proc_HdBrCombosReload();
}
