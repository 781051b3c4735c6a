#pragma once
// The start-arrival page of an order, opened from the board.
#include "ui_tfrm_jon31.h"
#include <QDialog>
#include <QPointer>

class Tfrm_JON31 : public QDialog, public Ui::Tfrm_JON31 {
    Q_OBJECT
public:
    explicit Tfrm_JON31(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_JON31> frm_JON31;
