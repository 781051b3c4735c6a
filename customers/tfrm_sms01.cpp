#include "customers/tfrm_sms01.h"

#include "ui_tfrm_sms01.h"

QPointer<Tfrm_SMS01> frm_SMS01;

Tfrm_SMS01::Tfrm_SMS01(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_SMS01>()) {
    ui->setupUi(this);
    mm_message = ui->mm_message;
    ed_send = ui->ed_send;
    ls_sms = ui->ls_sms;
    frm_SMS01 = this;
}

Tfrm_SMS01::~Tfrm_SMS01() = default;
