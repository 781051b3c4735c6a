#include "orders/reception/tfrm_jon019.h"

QPointer<TfrmJON019> frmJON019;

TfrmJON019::TfrmJON019(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmJON019 = this;
}

void TfrmJON019::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void TfrmJON019::reloadAfterResync() {
    proc_BrCombosReload();
}
