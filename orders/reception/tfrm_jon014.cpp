#include "orders/reception/tfrm_jon014.h"

QPointer<TfrmJON014> frmJON014;

TfrmJON014::TfrmJON014(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmJON014 = this;
}
