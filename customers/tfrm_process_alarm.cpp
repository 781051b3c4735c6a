#include "customers/tfrm_process_alarm.h"

#include "ui_tfrm_process_alarm.h"

QPointer<TfrmProcessAlarm> frmProcessAlarm;

TfrmProcessAlarm::TfrmProcessAlarm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmProcessAlarm>()) {
    ui->setupUi(this);
    frmProcessAlarm = this;
}

TfrmProcessAlarm::~TfrmProcessAlarm() = default;
