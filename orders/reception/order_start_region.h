#pragma once
// The start point of the order (Panel1): the branch, store and store code the order starts at
// (pnlStartAffiliate) and the start address's memo (pnlAddrMemo). The combos choose whose
// goods an order takes, so the side buttons 배달가능동 and 상품메뉴, which open the
// deliverable-neighbourhood window on that store, act here too. Only this region touches its
// controls: the chosen branch and store and the memo are the draft's, and so are the branches
// and stores offered (draft.record), which the combos show. The window hands it the lists to
// offer, each shown under the branch combo's busy Tag so that its change handler waits for the
// whole list, and it tells by signals what a branch change asks of the other regions.
#include "orders/reception/order_window.h"
#include "ui_order_start_region.h"

#include <QFrame>
#include <QPointer>

class OrderDraft;
struct BranchChoice;
struct CallerStores;

// What the start point asks of the window around it.
class OrderStartHost {
public:
    virtual ~OrderStartHost() = default;
    // The board slot of the window, whose store menu the dong window shows.
    virtual int startSlot() const = 0;
};

class OrderStartRegion : public QFrame, public Ui::OrderStartRegion {
    Q_OBJECT
public:
    explicit OrderStartRegion(QWidget* parent = nullptr);

    // Binds the combos and the memo to the draft and wires their handlers; the window calls it
    // once.
    void bindDraft(OrderDraft& draft, OrderStartHost& host);

    // The branches offered: the user's own branch only (ownBranch), or the user's stores, each
    // with its branch (userStores), or none.
    void rebuildChoices(bool ownBranch, bool userStores);
    void offerChoices(const StoreChoices& choices);
    void offerLookupBranches(const BranchChoice& choice);
    void offerCallerStores(const CallerStores& found);
    // The loaded order's branch alone, and its store by the layout's display code ("002" the
    // store alone, "102" the store among those offered); true when the store is chosen.
    bool showLoaded(const QString& displayCode, const StoreChoice& branch, const StoreChoice& store);
    // The store combos follow the branch combo while both list the same stores.
    void selectStoreOfBranch(int index);
    // With no branch chosen, the first offered is.
    void chooseFirstBranch();
    void enableBranch();
    // The window closes: the branch can be chosen again, the first one chosen.
    void resetBranch();

    // What each service kind shows: the combos, the store's name, the branch's caption; the
    // memo then lies under the combos (or at the top without them) and the panel's height
    // follows.
    void showAffiliate(bool shown);
    void showStoreName(bool shown);
    bool storeNameShown() const;
    void setBranchCaption(const QString& caption);
    void placeMemo();

    // The edits that put the address search away on focus, and the memo whose keys the goods
    // search watches.
    QList<QWidget*> searchClosers() const { return {cboBranch, cboStore}; }
    QWidget* memoEdit() const { return cxMemoStartAddr; }

    void btnDongOKClick(int tag);
    void cboBranchPropertiesChange();
    void cboStorePropertiesChange();
    void cboStoreCodePropertiesChange();
    void cboStoreClick();

signals:
    // A branch picked by the user: its fees and its store's columns are wanted.
    void branchActivated();
    // A store picked by the user in the store combos: the fee follows its route.
    void storeActivated();
    // The branch changed: the customer's lookup follows it, or the errand menu of a quick
    // service order.
    void customerLookupWanted();
    void errandMenuWanted();

private:
    bool deliveryAgency() const;
    void clearLists();
    void addStoreRow(const QString& brName, const QString& brCode, const QString& stName, const QString& stCode);
    // The combos show the draft's lists again: the branch combo, the store combos or both, each
    // emptied first, then filled, then set to the item selected.
    void showLists(bool branches, bool stores, int selected);

    QPointer<OrderDraft> draft_;
    OrderStartHost* host_ = nullptr;
    // The store name and code combos follow each other; the follower's own change must not
    // set the leader again (with lists of different lengths the two would chase each other).
    bool followingStore_ = false;
};
