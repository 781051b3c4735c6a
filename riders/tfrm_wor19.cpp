#include "riders/tfrm_wor19.h"

#include "ui_tfrm_wor19.h"

QPointer<TfrmWOR19> frmWOR19;

TfrmWOR19::TfrmWOR19(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmWOR19>()) {
    ui->setupUi(this);
    frmWOR19 = this;
}

TfrmWOR19::~TfrmWOR19() = default;
