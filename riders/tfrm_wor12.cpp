#include "riders/tfrm_wor12.h"

QPointer<Tfrm_WOR12> frm_WOR12;

Tfrm_WOR12::Tfrm_WOR12(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR12 = this;
}

void Tfrm_WOR12::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR12::reloadAfterResync() {
    proc_BrCombosReload();
}
