#pragma once
// Puts cash on a rider's account or takes it off, with the rider's cash movements.
#include "ui_tfrm_com02.h"
#include <QDialog>
#include <QPointer>

class Tfrm_COM02 : public QDialog, public Ui::Tfrm_COM02 {
    Q_OBJECT
public:
    explicit Tfrm_COM02(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_COM02> frm_COM02;
