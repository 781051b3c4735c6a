/*
 * Showing the dialog starts a 100 ms single-shot timer; its timeout passes the stored name and
 * value to runStep, then closes the dialog as accepted, whatever the step did. The caller
 * therefore has to set those three members before the dialog is shown.
 */
#include "goods/tfrm_process_alarm.h"

#include <QCoreApplication>

QPointer<TfrmProcessAlarm> frmProcessAlarm;

TfrmProcessAlarm::TfrmProcessAlarm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frmProcessAlarm = this;
    tmrStep_.setSingleShot(true);
    tmrStep_.setInterval(100);
    connect(&tmrStep_, &QTimer::timeout, this, &TfrmProcessAlarm::stepTimerFired);
}

void TfrmProcessAlarm::proc_SetMessage(const QString& text) {
    lblMessage->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProcessAlarm::proc_GaugeStart(int maximum) {
    pgbGauge->setRange(0, maximum);
    pgbGauge->setValue(0);
}

void TfrmProcessAlarm::proc_GaugeAdvance(int by) {
    // Capped because QProgressBar ignores a value outside its range: advancing by 10 from 95 of
    // 100 gives 100 instead of staying at 95.
    pgbGauge->setValue(qMin(pgbGauge->maximum(), pgbGauge->value() + by));
}

void TfrmProcessAlarm::proc_RunStep() {
    if (runStep)
        runStep(stepName, stepValue);
}

void TfrmProcessAlarm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    tmrStep_.start();
}

void TfrmProcessAlarm::stepTimerFired() {
    tmrStep_.stop();
    proc_RunStep();
    done(QDialog::Accepted);
}
