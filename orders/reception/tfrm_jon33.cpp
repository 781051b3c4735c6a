#include "orders/reception/tfrm_jon33.h"

QPointer<TfrmJON33> frmJON33;

TfrmJON33::TfrmJON33(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmJON33 = this;
}
