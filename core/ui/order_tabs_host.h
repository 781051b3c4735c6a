#pragma once
// What the order windows, their customer popups and the lookup windows ask of the board's
// order tabs, which dock the windows on the board. The tabs register themselves; without a
// board an order window resets and closes by itself alone.
#include "core/session/hosts.h"

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

// The tabs by caption.
class OrderTabsHost {
public:
    virtual ~OrderTabsHost() = default;

    virtual int orderTabCount() const = 0;
    virtual bool hasOrderTab(const QString& caption) const = 0;
    // The caption of the selected tab ("수정" while an order is edited).
    virtual QString selectedTabCaption() const = 0;
    // Selects the first tab with this caption, unless it is the selected one already; a
    // caption no tab has changes nothing.
    virtual void selectOrderTab(const QString& caption) = 0;
    // The first tab with this caption goes; the tab then selected brings its window forward.
    virtual void deleteOrderTab(const QString& caption) = 0;
    // With the last tab gone: the order panels hide and the countdown may resume.
    virtual void orderTabsGone() = 0;
    // Marks the first customer popup whose caption is this one as shown or not.
    virtual void markCustomerPopup(const QString& caption, bool shown) = 0;
};

// The board's order panel, where the windows dock, and the places of the windows around it.
class OrderPanelHost {
public:
    virtual ~OrderPanelHost() = default;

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
    // The order panel takes this height and shows.
    virtual void showOrderPanel(int height) = 0;
};

// The lookup windows hand their choice to the order window of the selected tab.
class OrderLookupHost {
public:
    virtual ~OrderLookupHost() = default;

    // Null while no order tab is open.
    virtual QWidget* activeOrderWindow() const = 0;
};
