#pragma once
// The order's memo (Panel12: meoBigo) with its request menu (상용구): a request picked from the
// menu goes last in the memo. Only this region touches its controls: the memo shows the
// draft's and what is typed goes to the draft.
#include "ui_order_memo_region.h"

#include <QFrame>
#include <QPointer>

class OrderDraft;
class QAction;
class QMenu;

class OrderMemoRegion : public QFrame, public Ui::OrderMemoRegion {
    Q_OBJECT
public:
    explicit OrderMemoRegion(QWidget* parent = nullptr);

    // Binds the memo to the draft; the window calls it once.
    void bindDraft(OrderDraft& draft);

    void N11Click(QAction* item);
    void cxButton12Click();
    void focusMemo();
    void showMemo();
    // The memo's edit, for the regions that watch its keys.
    QWidget* memoEdit() const { return meoBigo; }

    QMenu* PopupMenu1 = nullptr;

private:
    QPointer<OrderDraft> draft_;
};
