#pragma once
// A page of a list window with the settlement tabs' panel over its grid: a distributor and
// branch pair, the branch's store list with its filter, the chosen store, the dates and the
// page's own search. The store whose rows are shown is kept apart from the chosen one, so
// what a row opens follows the rows, not a later choice.
#include "core/ui/list_window.h"
#include "ui_settle_panel.h"

#include <QWidget>

class StorePicker;

struct StoreDayNames {
    QString hdName, hdCode, brName, brCode;
    QString search, detail, presets;
    QString storeFilter, storeFilterButton, storeList, storeName, storeCode;
    QString grid;
};

class StoreDayPanel : public QWidget, public Ui::SettlePanel {
    Q_OBJECT
public:
    StoreDayPanel(ListPane* pane, const StoreDayNames& names);

    ListPane* pane() const { return pane_; }
    StorePicker* stores() const { return stores_; }

    // FillHdBrCombos with its two flags; the store list follows the branch chosen.
    void reloadCombos(const QString& addAll, const QString& selectOwn);
    // FillStoreGrid with the hidden branch code and the filter.
    void fillStoreList();
    QString chosenStoreCode() const;
    // The store whose rows are on display; empty until a search succeeded.
    QString shownStoreCode() const { return shownStore_; }

    // The page's main search, also run by a double click on a store.
    virtual void search() = 0;

protected:
    // The search's first step: the store must be chosen, then both dates valid (the store's
    // message alone when both fail). False, with the message shown, to stop.
    bool checkStoreAndDates();

    // The page's request from the first row into the emptied grid; the store searched becomes
    // the shown store when every page came whole. A refused request says so where asked.
    void runSearch(bool explainRefusal);

    QString shownStore_;

private:
    ListPane* pane_;
    StorePicker* stores_ = nullptr;
};
