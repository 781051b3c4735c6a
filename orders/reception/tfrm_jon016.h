#pragma once
// The customer's favourite goods. The board makes it with itself and keeps it hidden: nothing
// fills or shows it, but the customer lookup empties its list and the order window hides it.
// It keeps its place and size in INI CUST_GOODS.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon016.h"

#include <QPointer>

class TfrmJON016 : public ToolWindow<QDialog>, public Ui::TfrmJON016 {
    Q_OBJECT
public:
    explicit TfrmJON016(QWidget* owner = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern QPointer<TfrmJON016> frmJON016;
