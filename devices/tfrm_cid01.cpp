#include "devices/tfrm_cid01.h"

#include "ui_tfrm_cid01.h"

QPointer<TfrmCID01> frmCID01;

TfrmCID01::TfrmCID01(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmCID01>()) {
    ui->setupUi(this);
    frmCID01 = this;
}

TfrmCID01::~TfrmCID01() = default;
