#pragma once
// The header of the order window (pnlOrderInfoView): the slot's caption, the two marks the
// window's parts pass to each other (the call number came from caller ID; a reset keeps the
// order number), the order number with its business-day mode, and the rider. Only this region
// touches its controls: they show the draft's header, and what is typed goes to the draft.
// The marks show as their labels' hint texts and the day mode as the number's Tag, where the
// system has always kept them.
#include "ui_order_header_region.h"

#include <QFrame>

class OrderDraft;

class OrderHeaderRegion : public QFrame, public Ui::OrderHeaderRegion {
    Q_OBJECT
public:
    explicit OrderHeaderRegion(QWidget* parent = nullptr);

    // Binds the controls to the draft's header; the window calls it once.
    void bindDraft(OrderDraft& draft);
    // The slot's caption, which is also its tab's text.
    void showCaption(const QString& caption);

private:
    void showMarks(const OrderDraft& draft);
};
