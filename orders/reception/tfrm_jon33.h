#pragma once
// The errand menu of the branch chosen in the active order window.
#include "ui_tfrm_jon33.h"
#include <QDialog>
#include <QPointer>

class TfrmJON33 : public QDialog, public Ui::TfrmJON33 {
    Q_OBJECT
public:
    explicit TfrmJON33(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON33> frmJON33;
