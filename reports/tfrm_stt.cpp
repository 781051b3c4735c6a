#include "reports/tfrm_stt.h"

#include <QLabel>

QPointer<TfrmSTT> frmSTT;

TfrmSTT::TfrmSTT(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    lblBelong = {lblBelong0, lblBelong1, lblBelong2, lblBelong3,
                 lblBelong4, lblBelong5, lblBelong6, lblBelong7};
    frmSTT = this;
}

void TfrmSTT::proc_BranchRefresh() {
    // Every page keeps the scope chosen on it; the main window's branch does not override it.
}

void TfrmSTT::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void TfrmSTT::applyMenuRights() {
    firstVisiblePage(cxPageControl1);
}
