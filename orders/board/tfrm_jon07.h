#pragma once
// The change history of one order: who accepted, changed, dispatched or cancelled it,
// when, from which organisation, and which rider was involved.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon07.h"
#include <QPointer>

class GridModel;

class Tfrm_JON07 : public ToolWindow<QDialog>, public Ui::Tfrm_JON07 {
    Q_OBJECT
public:
    explicit Tfrm_JON07(QWidget* owner = nullptr);

    GridModel* historyModel; // one record per history row, the ten columns in order
};

extern QPointer<Tfrm_JON07> frm_JON07;
