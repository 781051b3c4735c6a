#pragma once
// The order window in which one order is taken while the caller is on the telephone.
// Fifteen live for the whole run in the board's slots; so far the window shows the
// caption of its slot and nothing else.
#include "ui_tfrm_jon01.h"
#include <QWidget>

class TfrmJON01 : public QWidget, public Ui::TfrmJON01 {
    Q_OBJECT
public:
    explicit TfrmJON01(QWidget* owner = nullptr);
};
