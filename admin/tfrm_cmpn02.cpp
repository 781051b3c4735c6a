#include "admin/tfrm_cmpn02.h"

#include "ui_tfrm_cmpn02.h"

QPointer<Tfrm_CMPN02> frm_CMPN02;

Tfrm_CMPN02::Tfrm_CMPN02(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_CMPN02>()) {
    ui->setupUi(this);
    frm_CMPN02 = this;
}

Tfrm_CMPN02::~Tfrm_CMPN02() = default;

void Tfrm_CMPN02::proc_HdBrCombosReload() {
    // Nothing to reload yet: the window has no distributor and branch combos so far.
}

void Tfrm_CMPN02::reloadAfterResync() {
    proc_HdBrCombosReload();
}
