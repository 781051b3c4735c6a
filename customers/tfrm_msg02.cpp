#include "customers/tfrm_msg02.h"

#include "ui_tfrm_msg02.h"

QPointer<Tfrm_MSG02> frm_MSG02;

Tfrm_MSG02::Tfrm_MSG02(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_MSG02>()) {
    ui->setupUi(this);
    frm_MSG02 = this;
}

Tfrm_MSG02::~Tfrm_MSG02() = default;
