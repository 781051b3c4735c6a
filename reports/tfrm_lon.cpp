#include "reports/tfrm_lon.h"

#include "core/session/user_info.h"
#include "core/session/menu_rights.h"
#include "core/master/master_data.h"

QPointer<TfrmLON> frmLON;

TfrmLON::TfrmLON(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmLON = this;
}

void TfrmLON::applyMenuRights() {
    if (!g_UserInfo.storeUser()) {
        setPageVisible(cxPageControl1, TabSheetLoanRequest, false);
        setPageVisible(cxPageControl1, TabSheetLoanList, menuRight(96));
    }
    firstVisiblePage(cxPageControl1);
}
