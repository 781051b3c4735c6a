#include "devices/tfrm_jon02.h"

#include "ui_tfrm_jon02.h"

QPointer<Tfrm_JON02> frm_JON02;

Tfrm_JON02::Tfrm_JON02(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_JON02>()) {
    ui->setupUi(this);
    frm_JON02 = this;
}

Tfrm_JON02::~Tfrm_JON02() = default;
