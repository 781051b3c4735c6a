#pragma once
// The rating of the rider of one order.
#include "ui_tfrm_wor19.h"
#include <QDialog>
#include <QPointer>

class TfrmWOR19 : public QDialog, public Ui::TfrmWOR19 {
    Q_OBJECT
public:
    explicit TfrmWOR19(QWidget* owner = nullptr);
};

extern QPointer<TfrmWOR19> frmWOR19;
