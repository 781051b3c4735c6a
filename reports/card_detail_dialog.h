#pragma once
// The two detail dialogs of single card sales, the card-sales day detail of the settlement
// window and the loan detail of the loan window: a branch and its store list, a period with
// the presets, and a list (a ListFormPane on the form's grid) fetched 500 rows at a time from
// an offset. They differ only in their names, columns and procedure.
#include "core/ui/feature_window.h"
#include "reports/loan_figures.h"
#include "ui_card_detail.h"

#include <QDate>
#include <QDialog>
#include <functional>

class ListFormPane;
struct ListFormSpec;
class ListGrid;
class QMenu;
class StorePicker;

struct CardDetailDef {
    QString objectName;
    QString caption;
    QString heading;
    // Object names of the branch pair, store edits, store list and its filter, the grid and
    // the buttons: search, more, close, presets.
    QString branchName, branchCode, storeName, storeCode, storeFilter, storeFilterButton, storeList;
    QString grid, search, more, close, presets;
    QString proc;
    QString dumpName;
    QString noDataText;
    bool explainRefusal = false;   // a request the link refused says so
    ListGridSpec gridSpec;
    std::function<QStringList(const WireRow& reply)> readRow;
};

// Where a day detail opens from a list of days: the focused row's day ("" without one) and the
// store whose rows are shown, else the page's own branch and chosen store.
struct DayDetailOrigin {
    QString rowDay;
    QString shownStore;
    QString branchCode;
    QString storeCode;
    QString storeName;
};

class CardDetailDialog : public QDialog, public Ui::CardDetailForm, public FeatureWindow {
    Q_OBJECT
public:
    CardDetailDialog(CardDetailDef def, QWidget* owner);

    void reloadAfterResync() override { proc_BrCombosReload(); }

    // Each branch of the branch table once, the first one chosen.
    void proc_BrCombosReload();
    // What an opener sets before the search: the branch (its store list follows), the store,
    // the period.
    void chooseBranch(const QString& branchCode);
    void chooseStore(const QString& code, const QString& name);
    void setPeriod(const QDate& from, const QDate& to);
    void setYesterday();
    // The search from the grid's row count: 0 starts again, a whole number of pages appends.
    void search(int rowCount);
    // Opened from its window: the search from the first row, then shown on top.
    void openFresh();
    // The period and store of the origin, then openFresh(). A row whose store is not among
    // the stores open to loans, or whose day is no date, opens as without a row.
    void openOnDay(const DayDetailOrigin& origin);

    ListGrid* detail() const;
    StorePicker* stores() const { return stores_; }
    QMenu* presetMenu() const { return presets_; }
    const QString& LastSearchKey() const { return paging_.LastSearchKey(); }
    QString chosenStoreCode() const;

private:
    void fillStoreList();
    ListFormSpec detailSpec() const;

    CardDetailDef def_;
    ListFormPane* pane_ = nullptr;
    StorePicker* stores_ = nullptr;
    QMenu* presets_ = nullptr;
    loans::DetailPaging paging_;
};
