#pragma once
// An SMS dialog that the start-up creates once.
#include "ui_tfrm_sms06.h"
#include <QDialog>
#include <QPointer>

class Tfrm_SMS06 : public QDialog, public Ui::Tfrm_SMS06 {
    Q_OBJECT
public:
    explicit Tfrm_SMS06(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_SMS06> frm_SMS06;
