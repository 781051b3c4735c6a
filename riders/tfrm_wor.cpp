#include "riders/tfrm_wor.h"

QPointer<Tfrm_WOR> frm_WOR;

Tfrm_WOR::Tfrm_WOR(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_WOR = this;
}

void Tfrm_WOR::proc_BranchRefresh() {
    if (cxPageControl1->currentWidget() != tabWorkAdmin)
        return;
    proc_HdBrCombosReload();
}

void Tfrm_WOR::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_WOR::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void Tfrm_WOR::reloadAfterResync() {
    proc_HdBrCombosReload();
}
