#pragma once
// The goods of the order window: the incremental search over the downloaded goods tables
// (cxedGoodsName, cxedStoreName) with its list on pnl_Goods, picking from that list into the
// order goods grid (cxGrid2) with its total, the free goods row, the goods picture and
// stopping a sale. Only this region touches its controls. It reads and writes the order
// draft (the goods lines, the goods price; it reads the service kind, the branch, the store
// and the destination point) and tells the window what the other parts must do by signals.
//
// The search list floats over the panels below the grid, so it lives on the panel that
// holds the region (the window's form), not inside the region's own frame.
#include "core/master/master_data.h"
#include "orders/reception/goods_search.h"
#include "ui_order_goods_region.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

class OrderDraft;

class OrderGoodsRegion : public QFrame, public Ui::OrderGoodsRegion {
    Q_OBJECT
public:
    explicit OrderGoodsRegion(QWidget* parent = nullptr);

    // The grid's lines are the draft's goods lines; the region reads the service kind, the
    // branch, the store and the destination from the draft and writes the goods price.
    void bindDraft(OrderDraft& draft);

    void proc_GoodsSearch(const QString& goods, const QString& store);
    // The search timer's turn for the goods edits: the texts typed are searched unless they
    // are what was searched last, hold a blank or are both empty.
    void proc_GoodsSearchTyped();
    void proc_GoodsAddFromSearch(int row, int quantity);
    // Price kind 1 (order agency: Price) or 2 (delivery agency: Price2).
    void proc_GoodsAdd(const TGOODS_LIST& goods, int quantity, int priceKind, const QString& distance);
    void proc_GoodsTotal();
    // A cell whose editor is still open hands its value over, as leaving the cell does (the
    // editor's commit, then its close): the line and the total then hold what the desk sees.
    void handOverOpenCell();
    // The stores (by name) of goods lines that belong to a store other than the one given.
    QStringList otherStoresOf(const QString& storeCode) const;
    // The goods lines of stores other than the one given go; the rest are numbered again.
    void dropOtherStoresGoods(const QString& storeCode);
    // proc_GoodsTotal for the fee panel, which must go on whatever fails here.
    void proc_GoodsTotalQuiet();
    void proc_GoodsImageShow(const QString& key, QWidget* refocus);
    // Closes the goods search: the picture window and the list go, and so does the sort
    // order the user clicked.
    void proc_GoodsPanelHide();
    void clearSearchList();

    void btnSellStopClick();
    void cxButton4Click(); // 추가
    void cxButton5Click(); // 추가상품: a free row
    // A double click on a cell of the order goods grid.
    void cxGridGoodsCellDblClick(int row, int column);
    // A row of the search list shown in the entry boxes (click, Up, Down).
    void cxVelmorGoodsCellClick(int row, bool trimKey);

    // Set by a key typed into a search edit while a search runs: the search stops.
    bool searchCancelled() const { return searchCancel_; }

    // What each service kind shows: the search row and the grid, the grid's height, and
    // whether the goods-name edit is offered. The region is as tall as the parts it shows.
    void showParts(bool search, bool grid);
    void setGridHeight(int height);
    void showGoodsName(bool shown);
    // The window's resets: the search edits, the entry boxes below the list (quantity as
    // given), the grid's lines and the list.
    void clearSearchEdits();
    void clearEntryBoxes(double quantity);
    void clearLines();
    void focusSearch();
    // Enter in these memos goes on into the goods search (Ctrl+Enter stays a new line); the
    // keys released there are the window's keys.
    void leadIntoSearch(const QList<QWidget*>& memos);
    // Other parts that watch the entry boxes (key presses in the name box, focus entering the
    // name or amount box) are given them here, not by name.
    void watchNameBox(QObject* watcher);
    void watchAmountBox(QObject* watcher);

signals:
    // A key typed into a search edit: the shared search timer starts after the pause; Enter
    // stops it.
    void searchDue(int pauseMs);
    void searchStopped();
    // The goods price changed (in the draft): the totals follow.
    void goodsTotalled();
    // A zero-priced line came or went: the goods price did not move, yet the store sums must.
    void storeSumsDue();
    // 가맹점상세.
    void storeSummaryAsked();
    // Up or Down from a search edit took the focus into the list: the address search panel
    // must stay as it is.
    void searchListEntered();
    // Enter in the goods-name edit: the focus goes on to the service fee.
    void goodsNameDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The watched controls' events, by control: the search edits, the search list, the goods
    // grid, the amount box and the memos.
    bool searchEditEvent(QObject* watched, QEvent* event);
    bool searchListEvent(QEvent* event);
    bool goodsGridEvent(QObject* watched, QEvent* event);
    bool amountBoxEvent(QEvent* event);
    bool memoEvent(QEvent* event);
    void prepareGrids();
    void connectControls();
    bool orderAgency() const;
    bool deliveryAgency() const;
    bool isEditing() const;
    bool searchEditKeyPress(QObject* edit, int key);
    bool searchEditKeyRelease(QObject* edit, int key);
    bool searchListKeyRelease(int key);
    bool gridEvent(QObject* watched, QEvent* event);
    bool listEvent(QEvent* event);
    void quantityChanged();
    void storeSumsAfterZeroPrice(qint64 price);
    // Removes the lines for which gone holds, numbers the rest again and totals them.
    void removeLines(const std::function<bool(int row)>& gone);
    // A line the goods price left over (a 추가접수's price, a refused save's rest): no goods of a
    // store, only the price.
    bool isPriceRestLine(int row) const;
    void fillSearchList(const QList<GoodsHit>& hits);
    void layoutParts();

    OrderDraft* draft_ = nullptr;
    QList<QWidget*> memos_;
    bool searchCancel_ = false;
    bool searching_ = false;
    // A typed character, which its key press has already searched, is on its way into the edit.
    bool typedKey_ = false;
};
