#pragma once
// What an order window asks of the board that docks it as a tab. The board registers
// itself; the order windows know nothing else of it. Without a board (an order window on
// its own) the window resets and closes by itself alone.
#include "core/session/hosts.h"

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

class OrderBoardHost {
public:
    virtual ~OrderBoardHost() = default;

    // The board's "접수" button, which a showing window enables again.
    virtual void enableAccept() = 0;
    // Where the lookup windows go the first time any order window shows: x is the left
    // edge of the board's order panel, y the top of the board's frame. Nothing after the
    // first call of the run.
    virtual std::optional<QPoint> claimLookupPlacement() = 0;

    // The past-orders window is placed at its first showing in the run: true once.
    virtual bool claimPastOrdersPlacement() = 0;
    // The windows that open beside the board's order panel end this far right (their left
    // is this x less their width) and measure their top from this y (the main window's top).
    virtual QPoint besideOrderPanel() const = 0;

    virtual int orderTabCount() const = 0;
    virtual bool hasOrderTab(const QString& caption) const = 0;
    // The first tab with this caption goes; the tab then selected brings its window forward.
    virtual void deleteOrderTab(const QString& caption) = 0;
    // With the last tab gone: the order panels hide and the countdown may resume.
    virtual void orderTabsGone() = 0;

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
    // The caption of the board's selected order tab ("수정" while an order is edited).
    virtual QString selectedTabCaption() const = 0;
    // The order window of the selected tab (the window the lookup windows hand their choice
    // to); null while no order tab is open.
    virtual QWidget* activeOrderWindow() const = 0;
    // The board's order panel takes this height and shows.
    virtual void showOrderPanel(int height) = 0;
    // Marks the first customer popup whose caption is this one as shown or not.
    virtual void markCustomerPopup(const QString& caption, bool shown) = 0;
    // The refresh every window that changes an order calls.
    virtual void refreshBoard() = 0;

    // The order window of a slot (null for an empty or invalid slot): the lookup windows
    // reach the window that opened them through it.
    virtual QWidget* orderWindow(int slot) const = 0;
    // Selects the first tab with this caption, unless it is the selected one already; a
    // caption no tab has changes nothing.
    virtual void selectOrderTab(const QString& caption) = 0;
    // Starts the board's refresh countdown again when a timed refresh is chosen.
    virtual void resumeTimedRefresh() = 0;
    // Looks the order up on the board: the "오늘" period, the search field emptied as when it
    // takes the focus, search kind 1 (order number) with the number without "-", and the search.
    virtual void searchTodayByOrderNo(const QString& orderNo) = 0;
};
