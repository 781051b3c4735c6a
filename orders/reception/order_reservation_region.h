#pragma once
// The reservation and the forced dispatch (Panel19): 예약 with its date, time and the minutes
// before it that the order shows, and 강제배차 with the rider forced on the order. Only this
// region touches its controls: they show the draft's reservation and what the user changes
// goes to the draft. The date and time may be changed while the reservation is clicked on or
// a reserved order is loaded; forcing a rider asks the window for the rider pick.
#include "ui_order_reservation_region.h"

#include <QFrame>
#include <QPointer>

class OrderDraft;
class QDateTime;

class OrderReservationRegion : public QFrame, public Ui::OrderReservationRegion {
    Q_OBJECT
public:
    explicit OrderReservationRegion(QWidget* parent = nullptr);

    // Binds the controls to the draft's reservation; the window calls it once.
    void bindDraft(OrderDraft& draft);

    // Only a tab that takes reservations shows them.
    void showReservation(bool visible);
    void chkResvClick();
    // A reserved order loaded: its date and time (when they read) and editable.
    void showReserved(const QDateTime& at);
    void chkCompulWorClick();
    // The rider forced on the order is dropped (the rider pick was cancelled).
    void dropForcedRider();

signals:
    // 강제배차 was clicked on: the rider pick is to open for this window.
    void forcedRiderAsked();

protected:
    // The minutes come from their list: a typed key neither edits nor searches it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<OrderDraft> draft_;
};
