#pragma once
// What an order window asks of the board about the orders on it. The board registers itself;
// the order windows know nothing else of it. The tabs and the panel that dock the window are
// the order tabs' (order_tabs_host.h).
#include "core/session/hosts.h"

#include <QString>

class QWidget;

class OrderBoardHost {
public:
    virtual ~OrderBoardHost() = default;

    // The order selected on the board: its number, status code and acceptance time
    // ("yyyy-mm-dd hh:nn:ss"), as the selection copied them from the row.
    struct SelectedOrder {
        QString orderNo;
        QString status;
        QString acceptTime;
    };
    virtual SelectedOrder selectedOrder() const = 0;
    // The board's status change of one order; notify 0 closes the active order window.
    virtual void changeOrderStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                                   int notify) = 0;
    // The rider pick dialog opened for this order window, with no order of its own.
    virtual void showRiderPickFor(QWidget* orderWindow) = 0;
    // The refresh every window that changes an order calls.
    virtual void refreshBoard() = 0;
    // The board's list takes the keys, on the row of the order when the board shows it, else
    // on the row that was selected. An order just stored that a search text of the board hides
    // (a ring's caller in 고객전화) is shown: the search texts go and the board searches again.
    virtual void takeKeysOn(const QString& orderNo) = 0;
    // Starts the board's refresh countdown again when a timed refresh is chosen.
    virtual void resumeTimedRefresh() = 0;
};
