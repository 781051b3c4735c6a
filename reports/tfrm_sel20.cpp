#include "reports/tfrm_sel20.h"

#include "ui_tfrm_sel20.h"

QPointer<TfrmSEL20> frmSEL20;

TfrmSEL20::TfrmSEL20(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmSEL20>()) {
    ui->setupUi(this);
    frmSEL20 = this;
}

TfrmSEL20::~TfrmSEL20() = default;

void TfrmSEL20::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void TfrmSEL20::reloadAfterResync() {
    proc_BrCombosReload();
}
