#pragma once
// "기사현황": the riders of the user's organisation with their state, place and the day's
// counts, on the main window's side tab. A click on a rider hands the board's selected order
// to it (click dispatch); a double click shows the rider's card and the rider's orders.
#include "core/session/hosts.h"
#include "core/ui/rider_panel_host.h"
#include "core/ui/window_registry.h"
#include "orders/board/rider_board.h"
#include "ui_rider_status_panel.h"

#include <QWidget>

class ListGrid;
class ListGridModel;
class QModelIndex;

class RiderStatusPanel : public QWidget,
                         public Ui::RiderStatusPanel,
                         public SidePanelContent,
                         public RiderPanelHost {
    Q_OBJECT
public:
    static constexpr int kPanelIndex = 1;
    // Grid columns: the twelve shown, then the reply row (기사코드 is its field 4).
    enum Column { ColBranch, ColName, ColNo, ColPlace, ColHandset, ColTel, ColAttend, ColDrive, ColDone,
                  ColSent, ColPicked, ColCash };

    explicit RiderStatusPanel(QWidget* page = nullptr);

    void loadPanel() override { proc_RiderBoardLoad(); }
    // What the board asks of it.
    void reloadRiders() override { proc_RiderBoardLoad(); }
    bool clickDispatchOn() const override;

    void proc_RiderBoardLoad();
    void proc_WorkButtonsSet(bool tot, bool attend, bool drive, bool wait, bool out);
    void proc_WorkButtonsSync();
    void workButtonClick(WorkButton clicked);
    void tvWkConnectCellClick(int row);
    void tvWkConnectCellDblClick(int row);
    void tvWkConnectColumnHeaderClick(int column);
    // 기사관제: the riders' map page, owned by the main window that hosts the panel.
    void btnWorkWhereClick();

    // The grid record of a view row's rider code (field 4 of the reply row).
    QString riderCodeOfRow(int row) const;

    ListGridModel* riderModel;

private:
    WorkButtons workButtons() const;
    void showCounts(const RiderCounts& counts);

    ListGrid* riderGrid_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    HostRegistration<RiderPanelHost> registration_{this};
};
