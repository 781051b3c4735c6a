#pragma once
// The board's fifteen order windows as tabs: each slot holds an order window, its customer
// popup, the order loaded into it for editing and the dong chosen for it in the store panels.
// The start-up sequence makes slots available (createOrderSlots); a slot's window and popup
// are built the first time the slot is used or looked at, and kept for the whole run. A slot
// is free while its window's caption is empty.
#include "core/session/hosts.h"
#include "core/ui/order_slot.h"
#include "core/ui/order_tabs_host.h"
#include "orders/board/order_slots.h"
#include "orders/reception/order_window.h"

#include <QPointer>
#include <QString>
#include <array>
#include <optional>

class QAbstractButton;
class QStackedWidget;
class QTabBar;
class QWidget;
class TfrmJON01;
class TfrmJON011;
class OrderTabs;

// The board's controls the tabs work with, and the board's routines they start.
class OrderTabsSite {
public:
    virtual ~OrderTabsSite() = default;
    // The owner of the order windows and popups.
    virtual QWidget& board() = 0;
    virtual QTabBar& tabBar() = 0;              // cxTabControl1
    virtual QStackedWidget& windowStack() = 0;  // stkOrderWin, where the windows dock
    virtual QWidget& tabPanel() = 0;            // pnlJon00: the tabs above the docked windows
    virtual QWidget& orderPanel() = 0;          // pnlJon000
    virtual QAbstractButton& acceptButton() = 0; // 접수
    virtual QWidget& searchButton() = 0;         // 검색 beside 접수
    // The countdown starts again when a timed refresh is chosen.
    virtual void resumeTimedRefresh() = 0;
    // The store panels' detail list of the deliverable-dong window, listed again.
    virtual void listOkDongDetail() = 0;
    // The store goods changed on the server meanwhile, into the goods tables.
    virtual void loadStoreGoods() = 0;
};

// The windows of one kind of the fifteen slots: looking a slot's window up builds it (with
// the rest of its slot) when the slot is available and not built yet.
template <class Window> class SlotWindows {
public:
    explicit SlotWindows(OrderTabs& tabs) : tabs_(tabs) {}
    const QPointer<Window>& operator[](size_t slot) const;
    static constexpr size_t size() { return kOrderSlotCount; }
    // The window as it is, built or not.
    Window* built(int slot) const { return slot >= 0 && slot < kOrderSlotCount ? windows_[size_t(slot)].data() : nullptr; }

private:
    friend class OrderTabs;
    OrderTabs& tabs_;
    std::array<QPointer<Window>, kOrderSlotCount> windows_;
};

class OrderTabs : public OrderTabsHost, public OrderPanelHost, public OrderLookupHost {
public:
    explicit OrderTabs(OrderTabsSite& site);
    ~OrderTabs() override;

    SlotWindows<TfrmJON01> OrderWin{*this};
    SlotWindows<TfrmJON011> CustPopup{*this};
    std::array<TORDER_MOD, kOrderSlotCount> OrderMod;
    std::array<QString, kOrderSlotCount> OkDongSel;
    int g_CurOrderWin = -1;                      // the slot of the selected tab
    std::array<int, kOrderSlotCount> g_PopupShown{}; // 1 while the slot's popup counts as shown

    // Makes the slots from first to last available, those that are not yet, and marks their
    // popups as not shown; returns how many it made available.
    int createOrderSlots(int first, int last);
    // How the windows show their two service buttons (a store user's download sets it).
    void layoutOrderWindows(const ServiceButtonsLayout& layout);

    // The first available slot whose window's caption is empty; -1 when all are open.
    int freeSlot() const;
    // The slot whose window has that caption; -1 when none has.
    int slotOfCaption(const QString& caption) const;
    // The tab caption of a window opened in the slot: "수정" for an edit, "신규-<slot>" for a
    // new order or "추가접수", "C<slot>-<number>" for a call.
    static QString slotCaption(int slot, const QString& state);
    // The window of the selected tab; null while none is open.
    TfrmJON01* current() const;
    // The program's end: every order window and popup closes.
    void closeAll();

    // Opens the first free order window as a new tab. The state is "", "수정", "추가접수"
    // or a calling number; the dialled number goes with a call.
    void Proc_JoinFromView(int serviceKind, const QString& state, const QString& dialledNo);
    // Brings the window of the selected tab to the front and makes its slot the active one.
    void cxTabControl1Change();
    // Selects the tab "수정" when an edit is open already; false when none is.
    bool proc_EditTabFind();
    // The open edit tab takes another order: its window starts again from the blank order,
    // laid out for the order's kind, as a new tab's window does.
    void restartEditTab(int slot, int serviceKind);
    // A call on a store's number: the branches that serve that store go into the window.
    void proc_CallStoreSelect(const QString& dialledNo, int slot, int serviceKind);
    // 접수 remembers whether it could be pressed before the first tab took its place.
    void rememberAcceptBeforeTabs();

    // What the order windows ask of their tabs and panel.
    void enableAccept() override;
    std::optional<QPoint> claimLookupPlacement() override;
    bool claimPastOrdersPlacement() override;
    QPoint besideOrderPanel() const override;
    void showOrderPanel(int height) override;
    int orderTabCount() const override;
    bool hasOrderTab(const QString& caption) const override;
    QString selectedTabCaption() const override;
    void selectOrderTab(const QString& caption) override;
    void deleteOrderTab(const QString& caption) override;
    void orderTabsGone() override;
    void markCustomerPopup(const QString& caption, bool shown) override;
    QWidget* activeOrderWindow() const override;
    // The order panel placed again within the board, as its size changed.
    void fitOrderPanel();

private:
    template <class Window> friend class SlotWindows;
    // Builds the window and popup of an available slot that has none yet.
    void build(int slot);
    void showOrderPanels();
    void dockOrderWindow(int slot, const QString& caption);
    static void selectServiceKind(OrderWindow& window, int serviceKind);
    void addOrderTab(const QString& caption);
    void showCustomerPopup(int slot, int serviceKind, const QString& caption, bool emptyPopup);
    void restoreOkDong(OrderWindow& window, int slot);
    void showOnlyCustomerPopupOf(const QString& caption);
    void setOrderPanelHeight(int height);

    OrderTabsSite& site_;
    std::array<bool, kOrderSlotCount> available_{};
    // The service-button layout each slot available when it was set takes when it is built.
    std::array<std::optional<ServiceButtonsLayout>, kOrderSlotCount> layouts_;
    bool lookupWindowsPlaced_ = false; // set by the first showing of any order window
    bool pastOrdersPlaced_ = false;    // set by the first showing of the past-orders window
    // Whether 접수 could be pressed before the first tab took its place; the last tab's close
    // gives it back as it was.
    std::optional<bool> acceptBeforeTabs_;
    // Popups hidden because another tab was chosen; they show again with their own tab.
    std::array<bool, kOrderSlotCount> popupSteppedAside_{};
    int panelHeight_ = 1000;   // what the current window asks of the order panel
    HostRegistration<OrderTabsHost> tabsHost_{this};
    HostRegistration<OrderPanelHost> panelHost_{this};
    HostRegistration<OrderLookupHost> lookupHost_{this};
};

template <class Window> const QPointer<Window>& SlotWindows<Window>::operator[](size_t slot) const {
    tabs_.build(int(slot));
    return windows_[slot];
}
