#pragma once
// "지사콜현황" and "가맹점콜현황": the orders of one business day counted by status, per branch
// or per store and service kind, with the cancel rate. Each loads when its tab is clicked and
// when its 검색 is pressed.
#include "core/ui/window_registry.h"
#include "ui_branch_call_panel.h"
#include "ui_store_call_panel.h"

#include <QWidget>
#include <memory>

class ListGrid;
class ProcCall;
class QDateEdit;
class QMenu;
class QPushButton;

// What both panels share: the grid with its footers, the quick-pick menu of dates and the
// reading of a reply into the grid.
class CallStatusGrid {
public:
    CallStatusGrid(QWidget* panel, QTableView* view, QWidget* footerHost, QPushButton* quickPick, QDateEdit* date,
                   bool store);

    ListGrid* grid() const { return grid_; }
    QMenu* quickPickMenu() const { return quickPick_; }
    // Sends the call with the grid emptied first; rows with more than one column fill it.
    void load(ProcCall call, const QString& noPageText);

private:
    ListGrid* grid_;
    QMenu* quickPick_;
    bool store_;
};

// "지사콜현황": each branch's calls on a day.
class BranchCallPanel : public QWidget, public Ui::BranchCallPanel, public SidePanelContent {
    Q_OBJECT
public:
    static constexpr int kPanelIndex = 2;

    explicit BranchCallPanel(QWidget* page = nullptr);
    void loadPanel() override;
    void resetPanel(const QDate& businessDay) override;

    void proc_BranchCallRefresh();
    void proc_BranchCallStatus();

    std::unique_ptr<CallStatusGrid> calls;
};

// "가맹점콜현황": the calls of each store of one branch on a day.
class StoreCallPanel : public QWidget, public Ui::StoreCallPanel, public SidePanelContent {
    Q_OBJECT
public:
    static constexpr int kPanelIndex = 3;

    explicit StoreCallPanel(QWidget* page = nullptr);
    void loadPanel() override;
    void resetPanel(const QDate& businessDay) override;
    void reloadBranches() override;
    void branchSelected(const QString& brCode) override;

    void proc_StoreCallStatus();
    void cboStCallBrNamePropertiesChange();

    std::unique_ptr<CallStatusGrid> calls;
};
