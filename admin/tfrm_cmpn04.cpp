#include "admin/tfrm_cmpn04.h"

QPointer<Tfrm_CMPN04> frm_CMPN04;

Tfrm_CMPN04::Tfrm_CMPN04(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN04 = this;
}

void Tfrm_CMPN04::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CMPN04::reloadAfterResync() {
    proc_HdBrCombosReload();
}
