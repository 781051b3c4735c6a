#include "riders/tfrm_wor15.h"

QPointer<Tfrm_WOR15> frm_WOR15;

Tfrm_WOR15::Tfrm_WOR15(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    resize(1101, height());
    frm_WOR15 = this;
}

void Tfrm_WOR15::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR15::reloadAfterResync() {
    proc_BrCombosReload();
}
