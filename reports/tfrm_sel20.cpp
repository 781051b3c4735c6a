#include "reports/tfrm_sel20.h"

QPointer<TfrmSEL20> frmSEL20;

TfrmSEL20::TfrmSEL20(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmSEL20 = this;
}

void TfrmSEL20::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void TfrmSEL20::reloadAfterResync() {
    proc_BrCombosReload();
}
