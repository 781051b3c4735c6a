#include "riders/tfrm_jon10.h"

#include "ui_tfrm_jon10.h"

QPointer<Tfrm_JON10> frm_JON10;

Tfrm_JON10::Tfrm_JON10(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_JON10>()) {
    ui->setupUi(this);
    frm_JON10 = this;
}

Tfrm_JON10::~Tfrm_JON10() = default;
