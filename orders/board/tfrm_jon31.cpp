#include "orders/board/tfrm_jon31.h"

#include "ui_tfrm_jon31.h"

QPointer<Tfrm_JON31> frm_JON31;

Tfrm_JON31::Tfrm_JON31(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_JON31>()) {
    ui->setupUi(this);
    frm_JON31 = this;
}

Tfrm_JON31::~Tfrm_JON31() = default;
