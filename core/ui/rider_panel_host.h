#pragma once
// The rider status panel on the main window's side tab and the order board ask each other
// through these two: each registers itself for its lifetime and neither names the other's
// window, so either works alone (a call does nothing while the other is not there).
#include "core/session/hosts.h"

#include <QString>

// Served by the rider status panel.
class RiderPanelHost {
public:
    virtual ~RiderPanelHost() = default;
    // The riders and their counts read again (a dispatch changed them).
    virtual void reloadRiders() = 0;
    // The panel's "클릭즉시배차사용": a click on a rider dispatches the board's selected order.
    virtual bool clickDispatchOn() const = 0;
};

// Served by the order board.
class RiderPanelBoardHost {
public:
    virtual ~RiderPanelBoardHost() = default;
    // A click on an attending rider with the click dispatch on: the board's selected order
    // goes to that rider when it waits for one and is not an order agency call.
    virtual void dispatchSelectedOrderTo(const QString& riderCode) = 0;
    // A double click on a rider: the rider's card with the rider's orders.
    virtual void showRiderCard(const QString& riderCode, const QString& telephone) = 0;
};
