#include "riders/tfrm_wor.h"

#include "ui_tfrm_wor.h"

QPointer<Tfrm_WOR> frm_WOR;

Tfrm_WOR::Tfrm_WOR(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::Tfrm_WOR>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    tabWorkAdmin = ui->tabWorkAdmin;
    tabWorkCash = ui->tabWorkCash;
    tabWkProfit = ui->tabWkProfit;
    tabWorkAttend = ui->tabWorkAttend;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_WOR = this;
}

Tfrm_WOR::~Tfrm_WOR() = default;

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
