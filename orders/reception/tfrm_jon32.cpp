#include "orders/reception/tfrm_jon32.h"

#include "ui_tfrm_jon32.h"

QPointer<Tfrm_Jon32> frm_Jon32;

Tfrm_Jon32::Tfrm_Jon32(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_Jon32>()) {
    ui->setupUi(this);
    frm_Jon32 = this;
}

Tfrm_Jon32::~Tfrm_Jon32() = default;
