#include "riders/tfrm_wor11.h"

#include "ui_tfrm_wor11.h"

QPointer<Tfrm_WOR11> frm_WOR11;

Tfrm_WOR11::Tfrm_WOR11(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_WOR11>()) {
    ui->setupUi(this);
    frm_WOR11 = this;
}

Tfrm_WOR11::~Tfrm_WOR11() = default;

void Tfrm_WOR11::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_WOR11::reloadAfterResync() {
    proc_BrCombosReload();
}
