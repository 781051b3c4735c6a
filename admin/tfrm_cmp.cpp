#include "admin/tfrm_cmp.h"

#include "ui_tfrm_cmp.h"

QPointer<TfrmCMP> frmCMP;

TfrmCMP::TfrmCMP(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfrmCMP>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    tabBranch = ui->tabBranch;
    tabShare = ui->tabShare;
    tabStore = ui->tabStore;
    tabMultiStore = ui->tabMultiStore;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmCMP = this;
}

TfrmCMP::~TfrmCMP() = default;

void TfrmCMP::proc_OrgTabRefresh() {
    // The branch and store searches come with the lists of these pages.
}

void TfrmCMP::branchSelectionRefresh() {
    proc_OrgTabRefresh();
}
