#include "orders/board/tfrm_com01.h"

#include "ui_tfrm_com01.h"

QPointer<Tfrm_COM01> frm_COM01;

Tfrm_COM01::Tfrm_COM01(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_COM01>()) {
    ui->setupUi(this);
    cxGrid1 = ui->cxGrid1;
    stg_WkList_View = ui->stg_WkList_View;
    frm_COM01 = this;
}

Tfrm_COM01::~Tfrm_COM01() = default;

void Tfrm_COM01::proc_BrCombosReload() {
    // Nothing to reload yet: the window has no branch combos so far.
}

void Tfrm_COM01::reloadAfterResync() {
    proc_BrCombosReload();
}
