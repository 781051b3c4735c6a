#include "riders/tfrm_wor17.h"

#include "ui_tfrm_wor17.h"

QPointer<Tfrm_WOR17> frm_WOR17;

Tfrm_WOR17::Tfrm_WOR17(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::Tfrm_WOR17>()) {
    ui->setupUi(this);
    frm_WOR17 = this;
}

Tfrm_WOR17::~Tfrm_WOR17() = default;
