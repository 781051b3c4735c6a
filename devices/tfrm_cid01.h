#pragma once
// The caller-ID connection dialog: extension and caller-ID server.
#include "ui_tfrm_cid01.h"
#include <QDialog>
#include <QPointer>

class TfrmCID01 : public QDialog, public Ui::TfrmCID01 {
    Q_OBJECT
public:
    explicit TfrmCID01(QWidget* owner = nullptr);
};

extern QPointer<TfrmCID01> frmCID01;
