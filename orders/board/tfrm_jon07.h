#pragma once
// The change history of one order: who accepted, changed, dispatched or cancelled it,
// when, from which organisation, and which rider was involved.
#include "core/ui/order_history_viewer.h"
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon07.h"
#include <QPointer>

class GridModel;
class QMenu;

class Tfrm_JON07 : public ToolWindow<QDialog>, public Ui::Tfrm_JON07, public OrderHistoryViewer {
    Q_OBJECT
public:
    explicit Tfrm_JON07(QWidget* owner = nullptr);

    GridModel& historyRows() override { return *historyModel; }
    QTableView& historyGrid() override { return *stg_His_View; }
    QWidget& viewerWindow() override { return *this; }

    GridModel* historyModel; // one record per history row, the ten columns in order
    QMenu* popConfHis;
    QAction* N1;   // 셀복사
    QAction* N2;   // 타이틀초기화

    // The column order goes to INI section ConfHis; the window is only hidden.
    void FormClose();
    void stg_His_ViewCellClick(const QModelIndex& index);
    // The remembered cell's text without "-" to the clipboard.
    void N1Click();
    void N2Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString clickedText_;
};

extern QPointer<Tfrm_JON07> frm_JON07;
