#pragma once
// One of the settlement window's three list tabs (store sales, branch cash, store cash): its
// choices over a list pane of the kit, the store list of the store tabs, the tab's search by
// day or by month and its "엑셀다운". The ledger detail and the withdrawal belong to the
// window, which the page asks for them by signal.
#include "core/ui/list_window.h"
#include "reports/settlement_figures.h"
#include "ui_settle_panel.h"

#include <QWidget>
#include <memory>

class StorePicker;

// A settlement panel over the pane's criteria strip, its own buttons in place of the kit's.
void PutPanelOnPane(QWidget* panel, ListPane* pane);

class SettlePage : public QWidget, public Ui::SettlePanel {
    Q_OBJECT
public:
    SettlePage(settle::Grid grid, ListPane* pane);

    // The pane the page sits on: its name, caption, grid and the reading of reply rows.
    static ListPaneSpec paneSpec(settle::Grid grid, std::function<SettlePage*()> page);

    settle::Grid grid() const { return grid_; }
    ListPane* pane() const { return pane_; }
    StorePicker* stores() const { return stores_; }
    bool storeTab() const { return grid_ != settle::Grid::BranchCash; }
    bool monthly() const { return radMonth->isChecked(); }

    // proc_GridsInit for this tab: the business day less 7 days to the business day, and its
    // month at both ends of the month range.
    void setDefaultPeriod();
    // The distributor and branch lists without "전체", the own branch chosen.
    void reloadCombos();
    // The store list of the chosen branch and the filter; the chosen store is emptied.
    void fillStoreList();
    QString chosenStoreCode() const;

    // proc_StoreSellSearch / proc_BranchCashSearch / proc_StoreCashSearch.
    void search();
    void exportXls();
    // The values of the last search, in the order the procedure takes them.
    const QStringList& values() const { return values_; }
    QStringList gridRow(const QStringList& reply);

signals:
    // A ledger detail on a grid record, -1 for none; `doubleClick` for a row double-clicked.
    void detailRequested(int record, bool doubleClick);
    void withdrawalRequested();

private:
    ProcCall searchCall() const;
    void showPeriodPanel();

    settle::Grid grid_;
    ListPane* pane_;
    StorePicker* stores_ = nullptr;
    // The criteria of the last search.
    struct Criteria {
        QString distributor, branch, store, from, to;
    };
    Criteria criteria_;
    QStringList values_;
    int position_ = 0;
};
