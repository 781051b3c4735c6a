#pragma once
// The customer's favourite goods; a click adds the goods to the order.
// The board makes it with itself; its content comes with the work that fills it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon016.h"

#include <QPointer>

class TfrmJON016 : public ToolWindow<QDialog>, public Ui::TfrmJON016 {
    Q_OBJECT
public:
    explicit TfrmJON016(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON016> frmJON016;
