#pragma once
// The goods window: goods list, store menu groups and print exclusions of one store.
#include "core/ui/feature_window.h"
#include "core/ui/goods_editor.h"
#include "core/ui/row_editor.h"
#include "goods/goods_rows.h"
#include "goods/store_menu_model.h"
#include "ui_tfrm_gds.h"
#include <QPointer>
#include <QWidget>
#include <functional>

class GoodsStorePicker;
class GridModel;
struct ProcResult;
class ProcCall;
class QCheckBox;
class QTableView;
class ListGrid;
class ListFormPane;
struct ListFormSpec;
class Tfrm_GDS14;
class Tfrm_Initialization;
class QTimer;

class TfrmGDS : public QWidget, public Ui::TfrmGDS, public FeatureWindow, public GoodsListOwner {
    Q_OBJECT
public:
    explicit TfrmGDS(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // The main window's branch selection leaves this window as it is.
    void proc_BranchRefresh();

    // The goods search of the selected store by the filters; the editor and the batch dialog
    // run it after every save.
    void proc_GoodsListSearch() override;
    // The editor's save focuses its goods again.
    void focusGoodsRow(const QString& goodsNo) override;
    // The list exchange of a value text (the eight values, each followed by "│"); the busy
    // dialog runs it for large lists, its gauge moved by each page's rows.
    void proc_GoodsListFill(const QString& valueText);
    // The count of the goods matching the values; the collected failure, already shown, also
    // handed back.
    int func_GoodsCount(const GoodsSearchValues& values, QString& failure);
    // The filters as they stand, for the selected store.
    GoodsSearchValues goodsSearchValues() const;

    void btnGoodsEditClick();
    void btnGoodsBatchClick();
    void btnGoodsExcelClick();
    // Opens the goods editor on a record of the goods list.
    void proc_GoodsEditorOpen(int record);

    // The print exclusions page: the store's users, the chosen user's not-printed and printed
    // goods, the moves between them and the save.
    void proc_PrintUsersLoad();
    void proc_PrintUserSelect(int userRecord);
    void proc_PrintListLoad(const QString& valueText);
    void proc_NoPrintSave();
    void btnNoPrintApplyClick();
    // "<<" (printed to not printed) or ">>" (back).
    void proc_PrintMove(bool toNoPrint);
    void printStoreChosen(int record);
    void printUserChosen(int record);

    // The store menu page: the chosen store's groups and goods loaded, edited locally and
    // written back in three stages, after which the download window fetches the store's
    // groups, group goods and goods again.
    void proc_StoreMenuLoad();
    void proc_StoreMenuFill(const QString& storeCode);
    void menuStoreChosen(int record);
    void menuGroupChosen(int record);
    void btnGroupAddClick();
    void btnGroupEditClick();
    void btnGroupDeleteClick();
    void btnGoodsIntoGroupClick();
    void btnGoodsOutOfGroupClick();
    void ButtonGroupAndGoodsApplyClick();
    // The apply's four stages, run by the page's timer while the download window shows.
    void tmrMenuApplyTimer();

    const StoreMenuModel& storeMenu() const { return menu_.model; }
    const QString& menuViewedStore() const { return menu_.viewedStore; }
    GoodsStorePicker* menuStores() const { return menuStores_; }
    ListGrid* menuGroupGrid() const { return menuGroupGrid_; }
    ListGrid* menuAllGoodsGrid() const { return menuAllGoodsGrid_; }
    ListGrid* menuGroupGoodsGrid() const { return menuGroupGoodsGrid_; }
    QTimer* tmrMenuApply = nullptr;

    ListGrid* goodsGrid() const;
    ListGrid* noPrintGrid() const { return noPrintGrid_; }
    ListGrid* printGrid() const { return printGrid_; }
    GridModel* printUsers() const;
    GoodsStorePicker* printStores() const { return printStores_; }
    const QString& printViewedStore() const { return print_.viewedStore; }
    const QString& printViewedUser() const { return print_.viewedUser; }
    bool printChanged() const { return print_.changed; }
    GoodsStorePicker* goodsStores() const { return goodsStores_; }
    Tfrm_GDS14* batchDialog() const;
    QCheckBox* chkSelectGoods = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildGoodsPage();
    void buildPrintPage();
    void buildMenuPage();
    // Shows the busy dialog modally running a step, its gauge from 0 to the maximum.
    void runUnderBusyDialog(const QString& step, const QString& message, const QString& value, int maximum);
    // The busy dialog's step of that name on the value; any other name runs nothing.
    void runBusyStep(const QString& name, const QString& value);
    // A load of `count` goods: at once up to 1000, else under the busy dialog running the step.
    void runCountedLoad(int count, const QString& step, const QString& value, const std::function<void()>& atOnce);
    // An exchange read page by page, the busy dialog's gauge (while it shows) moved by each
    // page's rows. A collected exchange gathers every page; any other stops at a page that is
    // not XML, having told each failure.
    ProcResult runPaged(ProcCall call);
    static void advanceBusyGauge(int rows);
    // The goods list: counted, then loaded at once or under the busy dialog.
    ListFormSpec goodsListSpec();
    // True when nothing unsaved is lost or the user agreed to lose it; asked only when the
    // clicked row differs from what is shown. Cancel puts the focus back on the row last chosen.
    bool unsavedChangesMayGo(bool changed, bool differs, QTableView* list, const GridModel* rows, int lastRecord);
    // The menu page's lists drawn from its model, the rows' checks read back as they change.
    void menuShowGroups(int focus);
    void menuShowAllGoods();
    void menuShowGroupGoods();
    int menuFocusedGroup() const;
    // Edits need a selected store; a refused edit is told and changes nothing on screen.
    bool menuStoreSelected() const;
    bool menuEditRefused(const QString& refusal);
    void menuMove(ListGrid* grid, int by);
    // One stage of the apply: its exchanges in turn, each failure told; true when every one
    // answered "1".
    bool runMenuStage(const QList<ProcCall>& calls);
    void goodsStoreChosen(int record);
    void firstPaint();
    QWidget* goodsEditor();
    // The goods row (reply columns 0 to 19) of a record of the list.
    QStringList goodsRow(int record) const;

    GoodsStorePicker* goodsStores_ = nullptr;
    GoodsStorePicker* menuStores_ = nullptr;
    GoodsStorePicker* printStores_ = nullptr;
    ListFormPane* goodsPane_ = nullptr;
    QPointer<QWidget> editor_;
    QPointer<Tfrm_GDS14> batch_;
    SavedRowsOf<Tfrm_GDS14> batchSaves_{[this](const RowEditor::Saved&) { proc_GoodsListSearch(); }};
    bool firstPaint_ = true;

    struct PrintPage {
        QString viewedStore;
        QString viewedUser;
        int storeRecord = -1;   // the store and user rows last chosen
        int userRecord = -1;
        bool changed = false;   // moves not saved yet
        bool saved = false;     // the last save went through whole
    };
    PrintPage print_;

    struct MenuPage {
        StoreMenuModel model;
        QString viewedStore;
        int storeRecord = -1;   // the store row last loaded
        QPointer<Tfrm_Initialization> download;   // while an apply runs
        bool drawing = false;   // the lists are being drawn: their checks are the model's
        bool applied = false;   // the last apply ran every stage
    };
    MenuPage menu_;
    ListGrid* menuGroupGrid_ = nullptr;
    ListGrid* menuAllGoodsGrid_ = nullptr;
    ListGrid* menuGroupGoodsGrid_ = nullptr;
    ListGrid* noPrintGrid_ = nullptr;
    ListGrid* printGrid_ = nullptr;
    ListFormPane* printUsersPane_ = nullptr;
};

extern QPointer<TfrmGDS> frmGDS;
