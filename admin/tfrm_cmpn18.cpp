#include "admin/tfrm_cmpn18.h"

QPointer<Tfrm_CMPN18> frm_CMPN18;

Tfrm_CMPN18::Tfrm_CMPN18(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN18 = this;
}

void Tfrm_CMPN18::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CMPN18::reloadAfterResync() {
    proc_HdBrCombosReload();
}
