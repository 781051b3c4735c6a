#pragma once
// The store summary of the active order: per store whose goods are in the order, the goods
// total and the service charges. The order window fills it; the window only displays.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon014.h"

#include <QPointer>

class GridModel;

class TfrmJON014 : public ToolWindow<QDialog>, public Ui::TfrmJON014 {
    Q_OBJECT
public:
    explicit TfrmJON014(QWidget* owner = nullptr);

    // The rows the order window writes: store name, then five amounts.
    GridModel* summaryModel() const { return summary_; }

private:
    GridModel* summary_;
};

extern QPointer<TfrmJON014> frmJON014;
