#include "orders/reception/tfrm_jon019.h"

#include "ui_tfrm_jon019.h"

QPointer<TfrmJON019> frmJON019;

TfrmJON019::TfrmJON019(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TfrmJON019>()) {
    ui->setupUi(this);
    frmJON019 = this;
}

TfrmJON019::~TfrmJON019() = default;

void TfrmJON019::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void TfrmJON019::reloadAfterResync() {
    proc_BrCombosReload();
}
