#include "orders/reception/tfrm_jon012.h"

QPointer<TfrmJON012> frmJON012;

TfrmJON012::TfrmJON012(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmJON012 = this;
}
