#include "admin/tfrm_cmpn02.h"

QPointer<Tfrm_CMPN02> frm_CMPN02;

Tfrm_CMPN02::Tfrm_CMPN02(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN02 = this;
}

void Tfrm_CMPN02::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CMPN02::reloadAfterResync() {
    proc_HdBrCombosReload();
}
