#pragma once
// The goods detail of the order window: every goods line of the order with its prices.
// The board makes it with itself and keeps it hidden: nothing fills or shows it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon015.h"

#include <QPointer>

class TfrmJON015 : public ToolWindow<QDialog>, public Ui::TfrmJON015 {
    Q_OBJECT
public:
    explicit TfrmJON015(QWidget* owner = nullptr);
};

extern QPointer<TfrmJON015> frmJON015;
