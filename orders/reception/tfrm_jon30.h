#pragma once
// The deliverable-neighbourhood and goods-menu window beside the order board.
#include "ui_tfrm_jon30.h"
#include <QDialog>
#include <QPointer>

class Tfrm_JON30 : public QDialog, public Ui::Tfrm_JON30 {
    Q_OBJECT
public:
    explicit Tfrm_JON30(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_JON30> frm_JON30;
