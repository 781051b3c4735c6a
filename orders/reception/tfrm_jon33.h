#pragma once
// The errand menu of the branch chosen in the active order window: each errand with the
// service charge the branch asks for it; a double click adds it to the order.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon33.h"

#include <QDialog>
#include <QPointer>

class GridModel;

class TfrmJON33 : public ToolWindow<QDialog>, public Ui::TfrmJON33 {
    Q_OBJECT
public:
    explicit TfrmJON33(QWidget* owner = nullptr);

    QString MenuBrCode; // the branch whose menu is shown

    void proc_BrServiceSearch();
    void cxButton1Click(); // 닫기
    // The focused errand into the active order window's memo and service charge.
    void cxGridBrServiceCellDblClick();

    GridModel* errands() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridModel* model_;
};

extern QPointer<TfrmJON33> frmJON33;
