#include "customers/tfrm_cut10.h"

#include "ui_tfrm_cut10.h"

QPointer<Tfrm_CUT10> frm_CUT10;

Tfrm_CUT10::Tfrm_CUT10(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_CUT10>()) {
    ui->setupUi(this);
    edtCusGrpNo = ui->edtCusGrpNo;
    edtCusNo = ui->edtCusNo;
    frm_CUT10 = this;
}

Tfrm_CUT10::~Tfrm_CUT10() = default;

void Tfrm_CUT10::proc_StCombosReload() {
    // Nothing to reload yet: the window has no store combos so far.
}

void Tfrm_CUT10::reloadAfterResync() {
    proc_StCombosReload();
}
