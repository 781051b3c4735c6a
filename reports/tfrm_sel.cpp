#include "reports/tfrm_sel.h"

#include "core/session/user_info.h"
#include "core/session/menu_rights.h"
#include "core/master/master_data.h"

QPointer<TfrmSEL> frmSEL;

TfrmSEL::TfrmSEL(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmSEL = this;
}

void TfrmSEL::proc_BranchRefresh() {}

void TfrmSEL::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void TfrmSEL::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void TfrmSEL::reloadAfterResync() {
    proc_HdBrCombosReload();
}

void TfrmSEL::applyMenuRights() {
    if (!g_UserInfo.storeUser()) {
        setPageVisible(cxPageControl1, cxTabStoreSell, false);
        setPageVisible(cxPageControl1, cxTabBranchCash, true);
        setPageVisible(cxPageControl1, cxTabStoreCardOKSales, menuRight(78));
    } else {
        setPageVisible(cxPageControl1, cxTabStoreSell, true);
        setPageVisible(cxPageControl1, cxTabBranchCash, false);
        if (g_StoreCardServiceFlag == QLatin1String("Y"))
            setPageVisible(cxPageControl1, cxTabStoreCardOKSales, true);
        else if (g_StoreCardServiceFlag == QLatin1String("N"))
            setPageVisible(cxPageControl1, cxTabStoreCardOKSales, false);
    }
    firstVisiblePage(cxPageControl1);
}
