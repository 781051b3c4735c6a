#pragma once
// One rider at a glance: record, cash, settings, today's work and orders.
#include "ui_tfrm_wor17.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR17 : public QDialog, public Ui::Tfrm_WOR17 {
    Q_OBJECT
public:
    explicit Tfrm_WOR17(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_WOR17> frm_WOR17;
