#pragma once
// The board's panels on the main window's side tab: the riders' status, the branches'
// calls and the stores' calls. The board registers them; the main window creates each
// into its page and loads it when the page's tab is clicked.
#include "core/ui/window_registry.h"
#include "orders/board/rider_status_panel.h"
#include "ui_branch_call_panel.h"
#include "ui_store_call_panel.h"

#include <QWidget>

class GridModel;

// "지사콜현황": each branch's calls on a day.
class BranchCallPanel : public QWidget, public Ui::BranchCallPanel, public SidePanelContent {
    Q_OBJECT
public:
    static constexpr int kPanelIndex = 2;

    explicit BranchCallPanel(QWidget* page = nullptr);
    void loadPanel() override;
    void resetPanel(const QDate& businessDay) override;

    GridModel* brOrderModel;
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

    GridModel* stOrderModel;
};
