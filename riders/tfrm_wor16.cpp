/*
 * Lays out a stay-on-top dialog and publishes it as frm_WOR16.
 */
#include "riders/tfrm_wor16.h"

QPointer<Tfrm_WOR16> frm_WOR16;

Tfrm_WOR16::Tfrm_WOR16(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR16 = this;
}
