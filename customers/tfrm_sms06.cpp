#include "customers/tfrm_sms06.h"

#include "ui_tfrm_sms06.h"

QPointer<Tfrm_SMS06> frm_SMS06;

Tfrm_SMS06::Tfrm_SMS06(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_SMS06>()) {
    ui->setupUi(this);
    frm_SMS06 = this;
}

Tfrm_SMS06::~Tfrm_SMS06() = default;
