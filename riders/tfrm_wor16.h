#pragma once
// The riders' map view, opened from the rider board.
#include "ui_tfrm_wor16.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR16 : public QDialog, public Ui::Tfrm_WOR16 {
    Q_OBJECT
public:
    explicit Tfrm_WOR16(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_WOR16> frm_WOR16;
