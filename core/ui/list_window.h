#pragma once
// The list-window kit: the search-and-grid screens (riders, administration, customers,
// goods, statistics, settlement, loans) declare their criteria, columns, footers and one
// procedure, and the kit does the rest: pickers, 조회, paging, count, footers, 엑셀, column
// widths in the INI, pages by rights, and reloading after an editor saved.
//
// A window derives from ListWindow and adds one ListPane per list; with more than one the
// panes are the pages of a tab control. Its own controls go into a pane's extraCriteria().
#include "core/grid/list_search.h"
#include "core/ui/feature_window.h"
#include "core/ui/list_grid.h"
#include "core/ui/row_editor.h"

#include <QWidget>
#include <functional>
#include <memory>

class GridModel;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

struct ListCriteriaSpec {
    bool distributor = false;    // distributor picker (FillHdBrCombos)
    bool branch = false;         // branch picker
    bool branchAll = true;       // "전체" first among the branches
    bool store = false;          // stores of the chosen branch (FillStoreGrid)
    bool storeAll = true;        // "전체" first among the stores
    bool dates = false;          // from and to dates with the period presets
    int datePreset = 0;          // SetDateRange preset at the start
    bool codes = false;          // the code list (FillCodeCombos)
    QStringList searchKinds;     // the search-kind combo's entries; a text box beside it
};

struct ListPaneSpec {
    QString name;                // object-name prefix of the pane's controls
    QString caption;             // its tab text
    ListCriteriaSpec criteria;
    ListCallSpec call;
    ListPaging paging = ListPaging::None;
    int pageSize = 500;
    QString sequenceColumn;      // reply column of the sequence number, BySequence, by its schema name
    // The declared columns' values of a reply row; the raw columns are the reply row itself.
    std::function<QStringList(const Row& row)> readRow;
    ListRowRule rowRule;         // reply rows too short to show
    ListGridSpec grid;
    QString excelName;           // default file name of 엑셀
    QString countText = QStringLiteral("%1 건");
    int menuCode = 0;            // the menu right that shows the pane; 0 for every user
    std::function<bool(const QString& userType)> levelRule;   // and the levels that see it
    // "List + editor": opens the editor on a record and answers whether it saved.
    std::function<bool(int record)> edit;
    // Or an editor that reports its saves (a RowEditorOf, heard by a SavedRowsOf member of
    // the window): the editor, and the reply row of a record it gets (the raw columns when
    // not set). Without a record the editor shows as it stands.
    std::function<RowEditor*()> editor;
    std::function<QStringList(int record)> editorRow;
    int keyColumn = -1;          // grid column that finds the edited row again after the reload
};

class ListPane : public QWidget {
    Q_OBJECT
public:
    explicit ListPane(ListPaneSpec spec, QWidget* parent = nullptr);

    const ListPaneSpec& spec() const { return spec_; }
    ListGrid* grid() const { return grid_; }
    ListGridModel* model() const { return grid_->model(); }
    ListSearch& search() { return search_; }
    // Where the screen's own criteria controls go, before 조회.
    QHBoxLayout* extraCriteria() const { return extra_; }

    ListCriteria criteria() const;
    void runSearch();     // 조회
    void runMore();       // 더보기
    void exportXls();     // 엑셀
    // Opens the editor on the current row; after a save the list is searched again and the
    // edited row chosen again by its key.
    void editCurrent();
    void openEditor(int record);
    void fillPickers();   // from the master data, the own branch chosen where it is known
    bool allowedFor(const QString& userType) const;
    // The last search's request was refused by the link before it went out.
    bool lastRequestRefused() const { return lastRefused_; }

    QComboBox* cboHdName = nullptr;
    QComboBox* cboHdCode = nullptr;
    QComboBox* cboBrName = nullptr;
    QComboBox* cboBrCode = nullptr;
    QComboBox* cboStore = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cboPeriod = nullptr;
    QComboBox* cboCodeName = nullptr;
    QComboBox* cboCodeCode = nullptr;
    QComboBox* cboSearchKind = nullptr;
    QLineEdit* edtSearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnMore = nullptr;
    QPushButton* btnExcel = nullptr;
    QTableView* grdList = nullptr;
    QLabel* lblCount = nullptr;

signals:
    void searched();

private:
    void buildCriteria(QHBoxLayout* strip);
    void fillStores();
    void showFetch(const ListFetch& fetch);
    void updateCount();

    ListPaneSpec spec_;
    ListSearch search_;
    ListGrid* grid_ = nullptr;
    QHBoxLayout* extra_ = nullptr;
    bool lastRefused_ = false;
};

class ListWindow : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    // iniSection: where the panes keep their column orders and widths.
    explicit ListWindow(QString iniSection, QWidget* parent = nullptr);
    ~ListWindow() override;

    ListPane* addPane(ListPaneSpec spec);
    const QList<ListPane*>& panes() const { return panes_; }
    ListPane* currentPane() const;
    QTabWidget* pages() const { return pages_; }

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    void saveColumns() const;

private:
    QString iniSection_;
    QTabWidget* pages_ = nullptr;
    QList<ListPane*> panes_;
};
