#include "riders/tfrm_wor16.h"

#include "ui_tfrm_wor16.h"

QPointer<Tfrm_WOR16> frm_WOR16;

Tfrm_WOR16::Tfrm_WOR16(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::Tfrm_WOR16>()) {
    ui->setupUi(this);
    frm_WOR16 = this;
}

Tfrm_WOR16::~Tfrm_WOR16() = default;
