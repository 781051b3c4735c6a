/*
 * Each class stands in for one or more host interfaces and turns the calls it gets into public
 * fields that a test reads afterwards. Requests are kept as lists where their order or arguments
 * matter and as counters where only the number does. Queries are mostly answered from fields the
 * test may set beforehand, so the same object both scripts and records. HostRegistration members
 * put the object in place as the host, so a test only has to create it before the code under test
 * asks for one.
 */
#pragma once
// Hosts that record what core asks of the board, its order windows and the main window,
// registered for the lifetime of the object.
#include "core/session/hosts.h"
#include "core/ui/order_board_host.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/order_slot.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <algorithm>
#include <utility>

class RecordingBoard : public OrderWindowHost, public BoardHost {
public:
    void createOrderSlots(OrderSlotGroup group) override { slotRequests.append(group); }
    void layoutOrderWindows(const ServiceButtonsLayout& layout) override { layouts.append(layout); }
    QString storeNameLabel() const override { return label; }
    void setStoreNameLabel(const QString& text) override { label = text; }
    // Only the last pair is kept, order agency first; {false, false} is also the starting value,
    // so it does not prove a call.
    void showBoardServices(bool orderAgency, bool deliveryAgency) override {
        services = {orderAgency, deliveryAgency};
    }
    void fillCityCombo(const QStringList& items) override { cityCombo = items; }

    QList<OrderSlotGroup> slotRequests;
    QList<ServiceButtonsLayout> layouts;
    QString label;
    std::pair<bool, bool> services{false, false};
    QStringList cityCombo;

private:
    // Declared after the recorded fields, so those are built before the object is registered and
    // destroyed only after the registration has gone.
    HostRegistration<OrderWindowHost> orders_{this};
    HostRegistration<BoardHost> board_{this};
};

// The board as an order window sees it: tabs by caption, the per-slot order records'
// acceptance times, and what the window asked for.
class RecordingOrderBoard : public OrderBoardHost, public OrderTabsHost, public OrderPanelHost, public OrderLookupHost {
public:
    void enableAccept() override { ++acceptEnables; }
    // The first call gets lookupAnchor, 900,40 unless the test changed it, and later ones get
    // nullopt. Setting lookupPlaced back to false allows another claim.
    std::optional<QPoint> claimLookupPlacement() override {
        if (lookupPlaced)
            return std::nullopt;
        lookupPlaced = true;
        return lookupAnchor;
    }
    // exchange returns the old flag while setting it: the first call finds false and returns true,
    // the second finds true and returns false.
    bool claimPastOrdersPlacement() override { return !std::exchange(pastOrdersPlaced, true); }
    QPoint besideOrderPanel() const override { return besidePanel; }
    int orderTabCount() const override { return int(tabs.size()); }
    bool hasOrderTab(const QString& caption) const override { return tabs.contains(caption); }
    // Removes the first tab with that caption and does nothing when there is none. selectedTab is
    // left alone, so it can still name a deleted tab.
    void deleteOrderTab(const QString& caption) override { tabs.removeOne(caption); }
    void orderTabsGone() override { ++tabsGone; }
    SelectedOrder selectedOrder() const override { return selected; }
    void changeOrderStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                           int notify) override {
        // The notify number is turned into text so that all four values fit one QStringList; a
        // notify of 1 is compared as "1".
        statusChanges.append({orderNo, newStatus, currentStatus, QString::number(notify)});
    }
    // The window pointers are kept for comparison only and are not owned; they may dangle once the
    // window is deleted.
    void showRiderPickFor(QWidget* orderWindow) override { riderPicks.append(orderWindow); }
    QString selectedTabCaption() const override { return selectedTab; }
    QWidget* activeOrderWindow() const override { return activeWindow; }
    void showOrderPanel(int height) override { orderPanelHeights.append(height); }
    void markCustomerPopup(const QString& caption, bool shown) override { popupMarks.append({caption, shown}); }
    void refreshBoard() override { ++refreshes; }
    void takeKeysOn(const QString& orderNo) override { keysTakenOn.append(orderNo); }
    // A caption without a tab leaves the selection unchanged, so a test must fill tabs before it
    // expects a selection.
    void selectOrderTab(const QString& caption) override {
        if (tabs.contains(caption))
            selectedTab = caption;
    }
    void resumeTimedRefresh() override { ++refreshResumes; }

    QStringList tabs;
    int refreshResumes = 0;
    SelectedOrder selected;
    QList<QStringList> statusChanges; // order, new status, current status, notify
    QList<QWidget*> riderPicks;
    // What the board keeps for the window of a slot, handed to the window as its OrderSlot.
    std::map<int, TORDER_MOD> loaded;
    // A std::map keeps its elements in place when others are added, so references to one slot's
    // entry survive the use of a new slot.
    std::map<int, QString> chosenDongs;
    // operator[] creates the entries of a slot not used before, in both maps.
    OrderSlot orderSlot(int slot) { return OrderSlot(loaded[slot], chosenDongs[slot]); }
    // True only if every field of s1 and s2 is empty; a single space in one field already makes it
    // false. Asking about an unused slot adds its record to loaded.
    bool loadedOrderEmpty(int slot) {
        const TORDER_MOD& kept = loaded[slot];
        const auto empty = [](const QString& field) { return field.isEmpty(); };
        return std::all_of(kept.s1.begin(), kept.s1.end(), empty) && std::all_of(kept.s2.begin(), kept.s2.end(), empty);
    }
    QString selectedTab;
    QWidget* activeWindow = nullptr;
    QList<int> orderPanelHeights;
    QPoint lookupAnchor{900, 40};
    bool lookupPlaced = false;
    QPoint besidePanel{1200, 30};
    bool pastOrdersPlaced = false;
    int acceptEnables = 0;
    int tabsGone = 0;
    QList<QPair<QString, bool>> popupMarks;
    int refreshes = 0;
    QStringList keysTakenOn;

private:
    HostRegistration<OrderBoardHost> host_{this};
    HostRegistration<OrderTabsHost> tabsHost_{this};
    HostRegistration<OrderPanelHost> panelHost_{this};
    HostRegistration<OrderLookupHost> lookupHost_{this};
};

class RecordingMainWindow : public MainWindowHost {
public:
    // Stores 1 for show and 0 for hide, so a test can tell a request to hide from the initial -1.
    void showStoreSwitchPanel(bool visible) override { storeSwitchPanel = visible ? 1 : 0; }
    void riderBoardLoad() override { ++riderBoardLoads; }
    void orderBoardButtons(bool show) override { boardButtons.append(show); }
    void gridFontSize() override { ++gridFontSizes; }
    // A fixed answer, like toolBarHeight's 40; a test cannot change either without a subclass.
    int sidePanelTabWidth() const override { return 0; }
    void setStatusText(int panel, const QString& text) override { statusTexts.append({panel, text}); }
    void setStatusColour(int panel, qint32 vclColour) override { statusColours.append({panel, vclColour}); }
    void stopMessagePoll() override { ++pollStops; }
    void restartMessagePoll() override { ++pollRestarts; }
    void refreshStoreFeeStatus() override { ++storeFeeRefreshes; }
    void setCidButtonEnabled(bool enabled) override { cidButtonStates.append(enabled); }
    // Only the order number is kept; the second argument is dropped.
    void orderHistoryLoad(const QString& orderNo, const QString&) override { historyLoads.append(orderNo); }
    int toolBarHeight() const override { return 40; }

    int storeSwitchPanel = -1; // -1 never asked
    int riderBoardLoads = 0;
    QList<bool> boardButtons;
    int gridFontSizes = 0;
    QList<QPair<int, QString>> statusTexts;
    QList<QPair<int, qint32>> statusColours;
    int pollStops = 0;
    int pollRestarts = 0;
    int storeFeeRefreshes = 0;
    QList<bool> cidButtonStates;
    QStringList historyLoads;

private:
    HostRegistration<MainWindowHost> main_{this};
};

// The board's side of caller ID: the icons it showed, its 050 numbers and the calls it took.
class RecordingCidBoard : public CallerIdBoardHost {
public:
    void showCidIcon(CidIcon icon) override { icons.append(icon); }
    // Empties the list instead of noting the call, so numbers holds the present set: adding A,
    // clearing and adding B leaves just B.
    void clear050Numbers() override { numbers.clear(); }
    void add050Number(const QString& number) override { numbers.append(number); }
    // Every ring is reported as taken, so the caller's path for a refused ring is not reached with
    // this host. These calls go to rings, while incomingCall fills serialCalls, which keeps the
    // two sources apart.
    bool ringFromServer(const QString& dialledNo, const QString& callingNo) override {
        rings.append({dialledNo, callingNo});
        return true;
    }
    void incomingCall(const QString& callingNo) override { serialCalls.append(callingNo); }

    QList<CidIcon> icons;
    QStringList numbers;
    QList<QPair<QString, QString>> rings;
    QStringList serialCalls;

private:
    HostRegistration<CallerIdBoardHost> host_{this};
};

// The slip printer: the orders whose slips were asked for.
class RecordingPrinter : public ReceiptPrintHost {
public:
    // A slip asked for twice is listed twice, so repeated printing shows up in the count.
    void printReceipt(const QString& orderNo) override { printed.append(orderNo); }
    QStringList printed;

private:
    HostRegistration<ReceiptPrintHost> registration_{this};
};
