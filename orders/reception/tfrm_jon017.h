#pragma once
// The picture of the goods item the user is looking at.
// The board makes it with itself; its content comes with the work that fills it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon017.h"

#include <QPointer>

class TfrmJON017 : public ToolWindow<QDialog>, public Ui::TfrmJON017 {
    Q_OBJECT
public:
    explicit TfrmJON017(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON017> frmJON017;
