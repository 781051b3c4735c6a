#pragma once
// The list-window kit for a list that its form lays out: a page of a window whose .ui places
// the criteria, or a list dialog. The form owns the table view, the footer strip, 조회, 엑셀
// and its criteria controls; the pane declares the rest as a ListPane does: the columns, the
// procedure with the values it reads from the form, how reply rows become records, the
// no-data text, the export and the buttons that menu rights show. The search reads its reply
// in one go (runListPageSearch), or, for a counted list, a reply page at a time after a count,
// or, for a list that grows portion by portion, a reply page at a time after the rows shown,
// or, for a list that gathers its failures, in one go with one message told after the rows.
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

// A list that grows portion by portion (appendPages): each portion's rows follow those shown,
// their running numbers going on; `rowAdded` hears each reply row added (the screen keeps from
// it where the next portion starts). `endText` is told at a page that brings no row (no page
// after it is read) and at a row narrower than `endBelow` once rows are shown (the rest of
// that page is passed over).
struct ListPortions {
    QString endText;
    int endBelow = 2;
    std::function<void(const Row& row)> rowAdded;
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
    // Or rows from a source in memory (a list downloaded at login): the search sends nothing.
    std::function<QList<ListRecordValues>()> localRows;
    QString excelName;
    std::function<QString()> excelNameNow; // a file name the form's controls make
    GridViewKind excelKind = GridViewKind::DBTable;
    bool excelShownColumnsOnly = false;
    QList<ListButtonRight> rights;
    // A counted list: 조회 first asks `count` how many rows the search will bring (it tells its
    // own failures), then hands the count to `load`, which runs loadPages at once or under the
    // form's gauge; 조회 stays disabled meanwhile and a search while it is does nothing.
    // loadPages tells `pageRead` each reply page's rows.
    std::function<int()> count;
    std::function<void(int count)> load;
    std::function<void(int rows)> pageRead;
    ListPortions portions;
    // A list that gathers its failures into one message (the collected-failure exchange): every
    // reply page is read, a refused or unreadable page leaving its text there (a later one
    // replacing an earlier, an empty page call.collectedNoData when given); the rows of the good
    // pages are shown, then the message once, or, where no page came and nothing was gathered,
    // the no-data text. A call the link refuses tells nothing. The cursor shows busy meanwhile.
    bool collectFailures = false;
    // The no-data text as the form's controls make it (an owner's name before the words),
    // told instead of call.noDataText.
    std::function<QString()> noDataTextNow;
};

class ListFormPane : public QObject {
    Q_OBJECT
public:
    ListFormPane(ListFormSpec spec, ListFormControls controls, QObject* parent);

    ListGrid* grid() const { return grid_; }
    ListGridModel* model() const { return grid_->model(); }
    const ListFormSpec& spec() const { return spec_; }

    void runSearch(); // 조회
    // The counted list's load: the call's reply read a page at a time into the grid.
    void loadPages(const ProcCall& call);
    // The next portion of a list that grows (see ListPortions), after emptying the grid when
    // `restart`; the call's noDataText is told when no reply page came.
    void appendPages(const ProcCall& call, bool restart);
    // Rows of a portion the screen read its own way (a detail's offset paging with one message
    // slot), each made a record by readRow after those shown, their running numbers going on.
    void appendRows(const Rows& rows);
    // The grid built again on the same view, for a list whose columns change with its kind.
    void setGrid(ListGridSpec grid);
    void exportXls(); // 엑셀
    void applyRights();
    // Whether the menu right of the code is given; false where the menu does not know it.
    static bool hasRight(int menuCode);
    // The end of a collected-failure exchange: its gathered message, or, where no page came
    // and nothing was gathered, the no-data text (when not empty), told once.
    static void tellGathered(const ProcResult& reply, const QString& noDataText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const ProcResult& reply);
    void setRecords(const QList<ListRecordValues>& values);
    void runCountedSearch();
    void runCollectedSearch(ProcCall call);
    QString noDataText() const;
    bool appendPage(const Rows& rows);
    ListRecordValues readRecord(const Row& row, int number) const;

    ListFormSpec spec_;
    ListFormControls controls_;
    ListGrid* grid_;
};
