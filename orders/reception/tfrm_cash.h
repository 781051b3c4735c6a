#pragma once
// The cash-receipt dialog of the order windows.
#include "ui_tfrm_cash.h"
#include <QDialog>
#include <QPointer>

class TfrmCash : public QDialog, public Ui::TfrmCash {
    Q_OBJECT
public:
    explicit TfrmCash(QWidget* owner = nullptr);
};

extern QPointer<TfrmCash> frmCash;
