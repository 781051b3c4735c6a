#pragma once
// The progress notice shown while long work runs.
#include "ui_tfrm_process_alarm.h"
#include <QDialog>
#include <QPointer>

class TfrmProcessAlarm : public QDialog, public Ui::TfrmProcessAlarm {
    Q_OBJECT
public:
    explicit TfrmProcessAlarm(QWidget* owner = nullptr);
};

extern QPointer<TfrmProcessAlarm> frmProcessAlarm;
