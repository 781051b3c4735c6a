#include "admin/tfrm_usr.h"

#include "core/session/branch_selection.h"
#include "core/session/user_info.h"

#include <QLabel>
#include <QTabWidget>

QPointer<Tfrm_USR> frm_USR;

Tfrm_USR::Tfrm_USR(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_USR = this;
}

void Tfrm_USR::proc_BranchRefresh() {
    lblBelong->setText(BranchSelectionText(g_SelBrNo));
    if (cxPageControl1->currentIndex() > 0)
        return;
    proc_HdBrCombosReload();
}

void Tfrm_USR::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_USR::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void Tfrm_USR::reloadAfterResync() {
    proc_HdBrCombosReload();
}

void Tfrm_USR::applyMenuRights() {
    firstVisiblePage(cxPageControl1);
}
