#pragma once
// What the main window and the start-up ask of the order board: the board registers itself,
// and the program shell reaches it through this alone, never through its controls.
#include "core/session/hosts.h"

#include <QString>
#include <QStringList>

class QWidget;

class BoardFrameHost {
public:
    virtual ~BoardFrameHost() = default;

    // The board itself, to be shown as the main window's MDI child.
    virtual QWidget* boardWindow() = 0;

    // The first two order-window slots made available (their windows are built at first use);
    // false when they could not be.
    virtual bool createFirstOrderWindows() = 0;
    // The pause after which the grid's cell hints hide, and hiding them now.
    virtual void setHintPause(int ms) = 0;
    virtual void hideHint() = 0;
    // The region loader of the download.
    virtual void loadRegions() = 0;
    // After login, before the board shows: the columns and panels of the user's kind.
    virtual void applyUserLayout() = 0;
    // Once it shows: the filters reset, the first search, and whether the Excel export shows.
    virtual void startForUser(bool exportAllowed) = 0;
    // The goods menu panels and items, for users who are not store users.
    virtual void buildGoodsMenu() = 0;
    // The board's buttons as the user's menu rights allow.
    virtual void applyPermissions() = 0;
    // The board's branch combo: these names, the first chosen.
    virtual void fillBranchNames(const QStringList& names) = 0;

    // 검색, 접수.
    virtual void search() = 0;
    virtual void accept() = 0;
    // 수정 and the slip print of the focused order; nothing without one or for a shared call.
    virtual void editFocusedOrder() = 0;
    virtual void printFocusedOrder() = 0;

    // The grid's font size and row height (the board's grid and the rider pick dialog's).
    virtual void setGridFontSize(int pointSize, int rowHeight) = 0;
    // A sound through the board's player.
    virtual void playSound(const QString& file) = 0;

    // A call from a rider's telephone: the rider's card; false when the number is no rider's.
    virtual bool showCallingRider(const QString& telephone) = 0;
    // Whether an order window is free for a new call.
    virtual bool hasFreeOrderWindow() const = 0;
    // Whether an order tab is open on the board (a ring's or the user's own).
    virtual bool hasOpenOrderTab() const = 0;
    // A call picked from the caller-ID list, into the order window just opened: the service
    // kind of the call (1 order, 2 delivery, 3 quick, 4 store relay), the calling and dialled
    // numbers, and the customer looked up.
    virtual void fillOpenedOrderFromCall(int kind, const QString& calling, const QString& dialled) = 0;
};
