#pragma once
// The deliverable-neighbourhood and goods-menu window beside the order board: the
// neighbourhoods the active order window's store delivers to, as tiles by initial consonant,
// and the detailed addresses of the chosen one, which the board lists and applies; and the
// store's goods as tiles under a menu, a tile adding its goods to the active order window.
#include "ui_tfrm_jon30.h"

#include <QDialog>
#include <QPointer>
#include <array>

class GridModel;
class QMenu;
class QTreeWidgetItem;
class TfrmJON01;

class Tfrm_JON30 : public QDialog, public Ui::Tfrm_JON30 {
    Q_OBJECT
public:
    explicit Tfrm_JON30(QWidget* owner = nullptr);

    // The store's deliverable neighbourhoods into the dong grid, for a consonant range 1 to 8.
    void proc_StoreAreaLoad(int consonantRange, const QString& storeCode);
    // A store user's menu: one panel "사용자메뉴" with the store's groups; the tiles emptied.
    void proc_StoreMenuBuild(const QString& storeCode);
    // The tiles of one group of a store user's menu ("전체", "미분류" or a group's name).
    void proc_StoreMenuGoods(const QString& group, const QString& storeCode);
    // The tiles of these rows of g_GoodsListA(), four to a row.
    void showGoodsTiles(const QList<int>& goodsRows);
    // A store user's order window in the slot changed its store: a store other than the one
    // the slot's menu was built for rebuilds the menu, which then shows its first group.
    void storeMenuForSlot(int slot, const QString& storeCode);

    // The goods-kind menu the board builds for other users.
    void clearGoodsMenu();
    void addGoodsMenuPanel(const QString& caption, const QString& code);
    void addGoodsMenuItem(int panel, const QString& caption, const QString& code);
    QStringList goodsMenuPanelCodes() const;

    // The detail list the board fills: 읍면동, 번지, 세부지명, mapX, mapY, 리, 시군구, 도로명, 건물번호.
    GridModel* detailModel() const { return detail_; }

    void cxTabControl3Change();
    void cxButton10Click(int tag);      // the consonant buttons
    void grd_dongViewCellClick(int row, int column);
    void cxButton8Click(int tag);       // 전체 and the keypad
    void cxButton30Click();             // keypad 닫기
    void AdvEdit1Enter(QLineEdit* edit);
    void AdvEdit1KeyUp(QLineEdit* edit);
    void AdvEdit3Change();
    void btnBunjiClearClick();
    void btnPop05Click(const QString& caption);
    void grd_dongdetailCellClick(int row);
    void grd_dongdetailFocusedRecordChanged(int row);
    void grd_dongdetailKeyUp(int key);
    void cxButton18Click();             // 닫기
    void InspectorBar1ItemClick(QTreeWidgetItem* item);
    void cxGridSTGoodsCellClick(int row, int column);
    // The neighbourhood grid takes this height at the next showing, when the splitter has its
    // own height to share out.
    void keepGridHeight(int height);

    QMenu* PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmJON01* orderWindow() const;
    void proc_ColumnWidths();
    void pause(int ms);
    void showFirstMenuGroup();
    void setupGoodsMenu();

    GridModel* detail_;
    bool changingTab_ = false;
    int pendingGridHeight_ = -1;
    // The store each order window slot's store-user menu was last built for.
    static constexpr int kMenuSlots = 15;
    std::array<QString, kMenuSlots> menuStores_;
};

extern QPointer<Tfrm_JON30> frm_JON30;
