#include "admin/tfrm_cmp.h"

QPointer<TfrmCMP> frmCMP;

TfrmCMP::TfrmCMP(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmCMP = this;
}

void TfrmCMP::proc_OrgTabRefresh() {
    // The branch and store searches come with the lists of these pages.
}

void TfrmCMP::branchSelectionRefresh() {
    proc_OrgTabRefresh();
}
