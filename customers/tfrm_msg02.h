#pragma once
// Writes one message to a rider, a branch or a store.
#include "ui_tfrm_msg02.h"
#include <QDialog>
#include <QPointer>

class Tfrm_MSG02 : public QDialog, public Ui::Tfrm_MSG02 {
    Q_OBJECT
public:
    explicit Tfrm_MSG02(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_MSG02> frm_MSG02;
