#include "customers/tfrm_sel01.h"

#include "ui_tfrm_sel01.h"

QPointer<TfrmSel01> frmSel01;

TfrmSel01::TfrmSel01(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmSel01>()) {
    ui->setupUi(this);
    frmSel01 = this;
}

TfrmSel01::~TfrmSel01() = default;
