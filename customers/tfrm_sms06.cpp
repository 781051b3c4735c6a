/*
 * Sets up the dialog's form and publishes it through frm_SMS06.
 */
#include "customers/tfrm_sms06.h"

QPointer<Tfrm_SMS06> frm_SMS06;

Tfrm_SMS06::Tfrm_SMS06(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_SMS06 = this;
}
