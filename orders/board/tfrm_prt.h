#pragma once
// The new-order notification window: lists the orders an alert concerns.
#include "ui_tfrm_prt.h"
#include <QDialog>
#include <QPointer>

class Tfrm_PRT : public QDialog, public Ui::Tfrm_PRT {
    Q_OBJECT
public:
    explicit Tfrm_PRT(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_PRT> frm_PRT;
