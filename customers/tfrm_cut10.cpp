#include "customers/tfrm_cut10.h"

QPointer<Tfrm_CUT10> frm_CUT10;

Tfrm_CUT10::Tfrm_CUT10(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CUT10 = this;
}

void Tfrm_CUT10::proc_StCombosReload() {
    // Nothing to reload yet: the window has no store combos so far.
}

void Tfrm_CUT10::reloadAfterResync() {
    proc_StCombosReload();
}

void Tfrm_CUT10::setCustomer(const QString& groupNo, const QString& customerNo) {
    edtCusGrpNo->setText(groupNo);
    edtCusNo->setText(customerNo);
}
