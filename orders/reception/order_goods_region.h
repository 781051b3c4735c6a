#pragma once
// The goods: the incremental search over the downloaded goods tables, picking from its
// list, the order goods grid with its total, the goods picture, stopping a sale, and the
// start-point combos (branch, store, store code) with the buttons beside them.
#include "core/master/master_data.h"
#include "orders/reception/goods_search.h"
#include "orders/reception/order_region.h"

#include <QObject>
#include <QString>

class QTableWidget;
class QWidget;

class OrderGoodsRegion : public QObject, public OrderRegion {
public:
    using OrderRegion::OrderRegion;

    // Sets up both grids and wires the edits, lists, buttons and combos; the window calls
    // it once its form is set up.
    void connectControls();
    // Binds the region's controls to the order draft; the window calls it once.
    void bindDraft();

    void proc_GoodsSearch(const QString& goods, const QString& store);
    void proc_GoodsAddFromSearch(int row, int quantity);
    // Price kind 1 (order agency: Price) or 2 (delivery agency: Price2).
    void proc_GoodsAdd(const TGOODS_LIST& goods, int quantity, int priceKind, const QString& distance);
    void proc_GoodsTotal();
    // proc_GoodsTotal for the fee panel, which must go on whatever fails here.
    void proc_GoodsTotalQuiet();
    void proc_GoodsImageShow(const QString& key, QWidget* refocus);

    void btnSellStopClick();
    void cxButton4Click(); // 추가
    void cxButton5Click(); // 추가상품: a free row
    void cxButton3Click(); // 가맹점상세
    void btnDongOKClick(int tag);
    void cboBranchPropertiesChange();
    void cboStorePropertiesChange();
    void cboStoreCodePropertiesChange();
    void cboStoreClick();
    // A double click on a cell of the order goods grid.
    void cxGridGoodsCellDblClick(int row, int column);
    // A row of the search list shown in the entry boxes (click, Up, Down).
    void cxVelmorGoodsCellClick(int row, bool trimKey);

    // Set by a key typed into a search edit while a search runs: the search stops.
    bool searchCancelled() const { return searchCancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool orderAgency() const;
    bool deliveryAgency() const;
    void prepareGrids();
    bool searchEditKeyPress(QObject* edit, int key);
    bool searchEditKeyRelease(QObject* edit, int key);
    bool searchListKeyRelease(int key);
    void pickFocusedRow();
    void quantityChanged();
    void storeSumsAfterZeroPrice(qint64 price);
    void fillSearchList(const QList<GoodsHit>& hits);
    bool isEditing() const;

    bool searchCancel_ = false;
    bool searching_ = false;
    // The store name and code combos follow each other; the follower's own change must not
    // set the leader again (with lists of different lengths the two would chase each other).
    bool followingStore_ = false;
};
