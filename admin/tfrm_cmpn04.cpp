#include "admin/tfrm_cmpn04.h"

#include "ui_tfrm_cmpn04.h"

QPointer<Tfrm_CMPN04> frm_CMPN04;

Tfrm_CMPN04::Tfrm_CMPN04(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_CMPN04>()) {
    ui->setupUi(this);
    frm_CMPN04 = this;
}

Tfrm_CMPN04::~Tfrm_CMPN04() = default;

void Tfrm_CMPN04::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CMPN04::reloadAfterResync() {
    proc_HdBrCombosReload();
}
