#pragma once
// The settlement window's card-sales tab: a store's card sales by approval day with the fees
// kept and the deposits due and made, from the store-loan package. It shares the settlement
// tabs' panel (belonging, dates, store list) and its own rows carry a single mark.
#include "core/ui/list_window.h"
#include "ui_settle_panel.h"

#include <QWidget>

class StorePicker;

class CardSalesPage : public QWidget, public Ui::SettlePanel {
    Q_OBJECT
public:
    explicit CardSalesPage(ListPane* pane);

    static ListPaneSpec paneSpec();

    ListPane* pane() const { return pane_; }
    StorePicker* stores() const { return stores_; }

    void reloadCombos();
    // FillStoreGrid with the hidden branch code and the filter.
    void fillStoreList();
    // ButtonCardOKSearchClick.
    void search();
    // cxGridCardStoreUseListCellClick: one row marked at a time; the marked row stays so.
    void markRow(int record);

    QString chosenStoreCode() const;
    // The store whose rows are on display; empty until a search succeeded.
    QString shownStoreCode() const { return shownStore_; }
    int markedCardRow() const { return markedCardRow_; }

signals:
    // The day detail, of a deposits record or -1 for none focused.
    void dayDetailRequested(int record);

private:
    ProcCall searchCall() const;

    ListPane* pane_;
    StorePicker* stores_ = nullptr;
    QString shownStore_;
    int markedCardRow_ = -1;
};
