#pragma once
// Cash transfer between the parties of an order.
#include "ui_tfrm_jon10.h"
#include <QDialog>
#include <QPointer>

class Tfrm_JON10 : public QDialog, public Ui::Tfrm_JON10 {
    Q_OBJECT
public:
    explicit Tfrm_JON10(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_JON10> frm_JON10;
