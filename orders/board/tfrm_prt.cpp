#include "orders/board/tfrm_prt.h"

#include "ui_tfrm_prt.h"

QPointer<Tfrm_PRT> frm_PRT;

Tfrm_PRT::Tfrm_PRT(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_PRT>()) {
    ui->setupUi(this);
    frm_PRT = this;
}

Tfrm_PRT::~Tfrm_PRT() = default;
