#pragma once
// The customer SMS dialog: callers fill message, sender and recipients, then show it.
#include "ui_tfrm_sms01.h"
#include <QDialog>
#include <QPointer>

class Tfrm_SMS01 : public QDialog, public Ui::Tfrm_SMS01 {
    Q_OBJECT
public:
    explicit Tfrm_SMS01(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_SMS01> frm_SMS01;
