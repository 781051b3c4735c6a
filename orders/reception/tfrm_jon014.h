#pragma once
// The store summary of the active order: goods total and service charges per store.
#include "ui_tfrm_jon014.h"
#include <QDialog>
#include <QPointer>

class TfrmJON014 : public QDialog, public Ui::TfrmJON014 {
    Q_OBJECT
public:
    explicit TfrmJON014(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON014> frmJON014;
