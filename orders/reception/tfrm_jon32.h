#pragma once
// The customer list lookup of the order windows.
#include "ui_tfrm_jon32.h"
#include <QDialog>
#include <QPointer>

class Tfrm_Jon32 : public QDialog, public Ui::Tfrm_Jon32 {
    Q_OBJECT
public:
    explicit Tfrm_Jon32(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_Jon32> frm_Jon32;
