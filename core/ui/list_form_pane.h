#pragma once
// The list-window kit for a list that its form lays out: a page of a window whose .ui places
// the criteria, or a list dialog. The form owns the table view, the footer strip, 조회, 엑셀
// and its criteria controls; the pane declares the rest as a ListPane does: the columns, the
// procedure with the values it reads from the form, how reply rows become records, the
// no-data text, the export and the buttons that menu rights show. The search reads its reply
// in one go (runListPageSearch).
#include "core/grid/list_search.h"
#include "core/ui/list_grid.h"

#include <QList>
#include <QObject>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

struct ListFormControls {
    QTableView* view = nullptr;
    QWidget* footer = nullptr;     // the footers' strip, where the grid has footers
    QPushButton* search = nullptr; // 조회
    QPushButton* excel = nullptr;  // 엑셀
    // Search texts of which one counts at a time: entering one empties them all.
    QList<QLineEdit*> searchBoxes;
    bool enterSearches = true;    // Enter (on release) in a search box runs 조회
    QList<QLineEdit*> digitsOnly; // search boxes that take digits only
};

// A reply row as a grid record: the declared columns' values, then the hidden raw columns.
struct ListRecordValues {
    QStringList shown;
    QStringList raw;
};

// A button of the form that the menu right of its code shows; without the right (or where
// the menu does not know the code) it is hidden.
struct ListButtonRight {
    int menuCode = 0;
    QWidget* button = nullptr;
};

struct ListFormSpec {
    ListGridSpec grid;
    // The values read the form's controls (ListValue::computed); noDataText is told when no
    // reply page came.
    ListCallSpec call;
    // The form's own checks before a search (a date it refuses, no rider chosen); false
    // sends nothing.
    std::function<bool()> ready;
    // Row by row: the rule passes over and ends at short rows, readRow makes the record of
    // a row given its running number (from 1).
    ListRowRule rowRule;
    std::function<ListRecordValues(const Row& row, int number)> readRow;
    // Or the whole reply at once, for a list that merges its rows.
    std::function<QList<ListRecordValues>(const ProcResult& reply)> readReply;
    QString excelName;
    std::function<QString()> excelNameNow; // a file name the form's controls make
    GridViewKind excelKind = GridViewKind::DBTable;
    bool excelShownColumnsOnly = false;
    QList<ListButtonRight> rights;
};

class ListFormPane : public QObject {
    Q_OBJECT
public:
    ListFormPane(ListFormSpec spec, ListFormControls controls, QObject* parent);

    ListGrid* grid() const { return grid_; }
    ListGridModel* model() const { return grid_->model(); }
    const ListFormSpec& spec() const { return spec_; }

    void runSearch(); // 조회
    void exportXls(); // 엑셀
    void applyRights();
    // Whether the menu right of the code is given; false where the menu does not know it.
    static bool hasRight(int menuCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const ProcResult& reply);

    ListFormSpec spec_;
    ListFormControls controls_;
    ListGrid* grid_;
};
