#pragma once
// The caller-ID history: the call log and the unanswered calls.
#include "ui_tfrm_jon02.h"
#include <QDialog>
#include <QPointer>

class Tfrm_JON02 : public QDialog, public Ui::Tfrm_JON02 {
    Q_OBJECT
public:
    explicit Tfrm_JON02(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_JON02> frm_JON02;
