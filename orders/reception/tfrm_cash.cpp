#include "orders/reception/tfrm_cash.h"

QPointer<TfrmCash> frmCash;

TfrmCash::TfrmCash(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmCash = this;
}
