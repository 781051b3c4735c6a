#include "orders/reception/tfrm_jon33.h"

#include "ui_tfrm_jon33.h"

QPointer<TfrmJON33> frmJON33;

TfrmJON33::TfrmJON33(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TfrmJON33>()) {
    ui->setupUi(this);
    frmJON33 = this;
}

TfrmJON33::~TfrmJON33() = default;
