/*
 * Lets the user add ready-made requests to the order memo. The constructor builds the menu from
 * requestMenuCaptions, the button opens it at the mouse pointer, and N11Click writes the picked
 * text to the draft's memo.
 */
#include "orders/reception/order_memo_region.h"

#include "orders/reception/draft_binding.h"
#include "orders/reception/service_kinds.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

OrderMemoRegion::OrderMemoRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    PopupMenu1 = new QMenu(this);
    for (const QString& caption : requestMenuCaptions()) {
        QAction* item = PopupMenu1->addAction(caption);
        connect(item, &QAction::triggered, this, [this, item] { N11Click(item); });
    }
    connect(cxButton12, &QPushButton::clicked, this, &OrderMemoRegion::cxButton12Click);
}

void OrderMemoRegion::bindDraft(OrderDraft& draft) {
    draft_ = &draft;
    draft_binding::text<DraftKind>(meoBigo, draft, &DraftKind::memo);
}

// A pick before bindDraft, or after the draft is destroyed and the QPointer has become null, does
// nothing.
void OrderMemoRegion::N11Click(QAction* item) {
    if (!draft_)
        return;
    const QString memo = withRequestLast(draft_->kind().memo, item->text());
    draft_->editKind([&memo](DraftKind& k) { k.memo = memo; });
    // Typing then carries on behind the added request.
    meoBigo->moveCursor(QTextCursor::End);
    meoBigo->setFocus();
}

void OrderMemoRegion::cxButton12Click() { PopupMenu1->popup(QCursor::pos()); }

void OrderMemoRegion::focusMemo() { meoBigo->setFocus(); }

void OrderMemoRegion::showMemo() { meoBigo->show(); }
