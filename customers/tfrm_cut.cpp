#include "customers/tfrm_cut.h"

#include "core/session/user_info.h"

#include <QLineEdit>
#include <QTabWidget>

QPointer<Tfrm_CUT> frm_CUT;

Tfrm_CUT::Tfrm_CUT(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    edtHdCode->hide();
    edtHdName->hide();
    frm_CUT = this;
}

void Tfrm_CUT::proc_BranchRefresh() {
    edtHdCode->setText(g_UserInfo.HdCode);
    // Its name comes from the branch table, which this window does not read yet.
}

void Tfrm_CUT::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CUT::proc_StCombosReload() {
    // Nothing to reload yet: the window has no store combos so far.
}

void Tfrm_CUT::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void Tfrm_CUT::reloadAfterResync() {
    if (g_UserInfo.storeUser())
        proc_StCombosReload();
    else
        proc_HdBrCombosReload();
}

void Tfrm_CUT::applyMenuRights() {
    firstVisiblePage(cxPageControl1, 7);
}
