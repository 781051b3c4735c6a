#pragma once
// The customer's past orders, beside the order window whose slot is its Tag.
#include "ui_tfrm_jon012.h"
#include <QDialog>
#include <QPointer>

class TfrmJON012 : public QDialog, public Ui::TfrmJON012 {
    Q_OBJECT
public:
    explicit TfrmJON012(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON012> frmJON012;
