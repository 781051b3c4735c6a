/*
 * Builds the notice from its form and publishes it as frmProcessAlarm.
 */
#include "customers/tfrm_process_alarm.h"

QPointer<TfrmProcessAlarm> frmProcessAlarm;

TfrmProcessAlarm::TfrmProcessAlarm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmProcessAlarm = this;
}
