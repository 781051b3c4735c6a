#include "riders/tfrm_com02.h"

#include "ui_tfrm_com02.h"

QPointer<Tfrm_COM02> frm_COM02;

Tfrm_COM02::Tfrm_COM02(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_COM02>()) {
    ui->setupUi(this);
    frm_COM02 = this;
}

Tfrm_COM02::~Tfrm_COM02() = default;
