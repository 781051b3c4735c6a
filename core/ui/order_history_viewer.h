#pragma once
// The change-history viewer of one order (Tfrm_JON07) as the program shell fills it. The
// viewer belongs to orders/board/, which implements this; the shell opens it through the
// window registry ("Tfrm_JON07") and fills it through this interface.
class GridModel;
class QTableView;
class QWidget;

class OrderHistoryViewer {
public:
    virtual ~OrderHistoryViewer() = default;
    // One record per history row, the ten columns in order.
    virtual GridModel& historyRows() = 0;
    // The grid (stg_His_View), whose column order is kept in INI section ConfHis.
    virtual QTableView& historyGrid() = 0;
    virtual QWidget& viewerWindow() = 0;
};
