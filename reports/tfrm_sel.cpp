#include "reports/tfrm_sel.h"

#include "ui_tfrm_sel.h"

QPointer<TfrmSEL> frmSEL;

TfrmSEL::TfrmSEL(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfrmSEL>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    cxTabStoreSell = ui->cxTabStoreSell;
    cxTabBranchCash = ui->cxTabBranchCash;
    tabStoreCash = ui->tabStoreCash;
    cxTabStoreCardOKSales = ui->cxTabStoreCardOKSales;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmSEL = this;
}

TfrmSEL::~TfrmSEL() = default;

void TfrmSEL::proc_BranchRefresh() {}

void TfrmSEL::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}
