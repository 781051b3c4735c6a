#include "riders/tfrm_wor13.h"

#include "ui_tfrm_wor13.h"

QPointer<Tfrm_WOR13> frm_WOR13;

Tfrm_WOR13::Tfrm_WOR13(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_WOR13>()) {
    ui->setupUi(this);
    frm_WOR13 = this;
}

Tfrm_WOR13::~Tfrm_WOR13() = default;

void Tfrm_WOR13::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR13::reloadAfterResync() {
    proc_BrCombosReload();
}
