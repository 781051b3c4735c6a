#pragma once
// The board's panels on the main window's side tab: the riders' status, the branches'
// calls and the stores' calls. The board registers them; the main window creates each
// into its page and loads it when the page's tab is clicked.
#include "core/ui/window_registry.h"
#include "orders/board/call_status_panels.h"
#include "ui_rider_status_panel.h"

#include <QWidget>

class GridModel;

// "기사현황": each rider's state and counts of the day.
class RiderStatusPanel : public QWidget, public Ui::RiderStatusPanel, public SidePanelContent {
    Q_OBJECT
public:
    static constexpr int kPanelIndex = 1;

    explicit RiderStatusPanel(QWidget* page = nullptr);
    void loadPanel() override;

    GridModel* riderModel;
};
