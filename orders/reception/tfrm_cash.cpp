#include "orders/reception/tfrm_cash.h"

#include "ui_tfrm_cash.h"

QPointer<TfrmCash> frmCash;

TfrmCash::TfrmCash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TfrmCash>()) {
    ui->setupUi(this);
    frmCash = this;
}

TfrmCash::~TfrmCash() = default;
