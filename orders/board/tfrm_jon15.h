#pragma once
// The dialog in which the user confirms the cancellation of one order with a reason.
// The board makes it with itself; its content comes with the work that fills it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon15.h"

#include <QPointer>

class Tfrm_JON15 : public ToolWindow<QDialog>, public Ui::Tfrm_JON15 {
    Q_OBJECT
public:
    explicit Tfrm_JON15(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_JON15> frm_JON15;
