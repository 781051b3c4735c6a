// The board's order tabs: opening a free order window as a tab, switching between the
// tabs, reusing the edit tab, and putting the board in order when a window closes.
#include "orders/board/order_tabs.h"

#include "core/ui/window_place.h"

#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/window_place.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const QString kSlotsExhausted =
    QStringLiteral("접수창 최대 생성수를 초과하였습니다. 접수창을 닫고 사용하세요~ @_@");
const QString kEditCaption = QStringLiteral("수정");
const QString kMoreOrder = QStringLiteral("추가접수");

constexpr int kOrderPanelWidth = 504;
constexpr int kOrderPanelMargin = 9;
constexpr int kOrderWindowWidth = 497;
// What the window's height leaves for the tab bar above it, and the air below its buttons.
constexpr int kTabBarAllowance = 25;
constexpr int kBelowButtons = 4;
constexpr int kClosedPanelHeight = 1000;
constexpr int kPopupOverlap = 18;
constexpr int kPopupTop = 115;
constexpr int kEditMenuRight = 8; // menu code 020101: open an order window
constexpr int kDeliveryAgency = 2;

bool validSlot(int slot) { return slot >= 0 && slot < kOrderSlotCount; }

} // namespace

OrderTabs::OrderTabs(OrderTabsSite& site) : site_(site) {}

OrderTabs::~OrderTabs() = default;

int OrderTabs::createOrderSlots(int first, int last) {
    int made = 0;
    for (int slot = std::max(first, 0); slot <= std::min(last, kOrderSlotCount - 1); ++slot) {
        if (std::exchange(available_[size_t(slot)], true))
            continue;
        g_PopupShown[size_t(slot)] = 0;
        ++made;
    }
    return made;
}

// A window is built on the board's first use of its slot: until then it costs nothing at start.
void OrderTabs::build(int slot) {
    if (!validSlot(slot) || !available_[size_t(slot)])
        return;
    auto& window = OrderWin.windows_[size_t(slot)];
    auto& popup = CustPopup.windows_[size_t(slot)];
    if (window && popup)
        return;
    if (!window) {
        window = new TfrmJON01(&site_.board());
        window->setWindowTitle(QString());
        setTag(window, slot);
        if (const auto& layout = layouts_[size_t(slot)])
            window->layoutServiceButtons(*layout);
    }
    if (!popup) {
        popup = new TfrmJON011(&site_.board());
        popup->setWindowTitle(QString());
        setTag(popup, slot);
    }
    window->customerPopup = popup;
    popup->orderWindow = window;
    window->orderSlot = OrderSlot(OrderMod[size_t(slot)], OkDongSel[size_t(slot)]);
}

void OrderTabs::layoutOrderWindows(const ServiceButtonsLayout& layout) {
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        if (!available_[size_t(slot)])
            continue;
        layouts_[size_t(slot)] = layout;
        if (TfrmJON01* window = OrderWin.built(slot))
            window->layoutServiceButtons(layout);
    }
}

int OrderTabs::freeSlot() const {
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        if (!available_[size_t(slot)])
            continue;
        const TfrmJON01* window = OrderWin.built(slot);
        if (!window || window->windowTitle().isEmpty())
            return slot;
    }
    return -1;
}

int OrderTabs::slotOfCaption(const QString& caption) const {
    for (int slot = 0; slot < kOrderSlotCount; ++slot)
        if (const TfrmJON01* window = OrderWin.built(slot); window && window->windowTitle() == caption)
            return slot;
    return -1;
}

QString OrderTabs::slotCaption(int slot, const QString& state) {
    if (state == kEditCaption)
        return state;
    if (state.isEmpty() || state == kMoreOrder)
        return QStringLiteral("신규-") + QString::number(slot);
    return QLatin1Char('C') + QString::number(slot) + QLatin1Char('-') + state;
}

TfrmJON01* OrderTabs::current() const { return OrderWin.built(g_CurOrderWin); }

void OrderTabs::closeAll() {
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        if (TfrmJON01* window = OrderWin.built(slot))
            window->close();
        if (TfrmJON011* popup = CustPopup.built(slot))
            popup->close();
    }
}

void OrderTabs::Proc_JoinFromView(int serviceKind, const QString& state, const QString& dialledNo) {
    if (!menuRight(kEditMenuRight) && !g_UserInfo.storeUser())
        return;
    QString caption;
    try {
        if (MainWindowHost* main = host<MainWindowHost>())
            main->orderBoardButtons(true);
        rememberAcceptBeforeTabs();
        QAbstractButton& accept = site_.acceptButton();
        accept.setEnabled(false);
        accept.hide();
        site_.searchButton().hide();
        showOrderPanels();
        const int slot = freeSlot();
        if (slot < 0) {
            ShowMessageBox(kSlotsExhausted, QStringLiteral("QMLXI"));
            accept.setEnabled(true);
            return;
        }
        TfrmJON01* window = OrderWin[size_t(slot)];
        window->startBlank();
        window->showReservation(true);
        caption = slotCaption(slot, state);
        if (state == kEditCaption && OrderMod[size_t(slot)].s1[53] == QLatin1String("Y"))
            window->showReservation(false);
        dockOrderWindow(slot, caption);
        selectServiceKind(*window, serviceKind);
        if (state == kEditCaption)
            window->showEditButtons();
        addOrderTab(caption);
        if (state.isEmpty()) {
            window->clearForNewOrder();
        } else if (!dialledNo.isEmpty()) {
            proc_CallStoreSelect(dialledNo, slot, serviceKind);
        }
        showCustomerPopup(slot, serviceKind, caption, state.isEmpty());
        window->showForState(state.isEmpty());
        if (serviceKind == kDeliveryAgency && !state.isEmpty() && state != kMoreOrder && state != kEditCaption)
            window->lookUpCaller(state);
        site_.loadStoreGoods();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[Proc_JoinFromView]:State=") + caption + QLatin1Char(':') +
                           QString::fromLocal8Bit(e.what()),
                       QStringLiteral("QMLXE"));
    }
}

// The board's kinds 1 and 4 both open on order agency; a store user has no quick service.
void OrderTabs::selectServiceKind(OrderWindow& window, int serviceKind) {
    if (serviceKind == 1 || serviceKind == 4)
        window.selectServiceKind(OrderService::OrderAgency);
    else if (serviceKind == 2)
        window.selectServiceKind(OrderService::DeliveryAgency);
    else if (serviceKind == 3)
        window.selectServiceKind(OrderService::Quick);
}

void OrderTabs::restartEditTab(int slot, int serviceKind) {
    TfrmJON01* window = OrderWin.built(slot);
    if (!window)
        return;
    window->startBlank();
    // The window stays shown: it is laid out as a new tab's window is at its showing (a store
    // user's kinds among it) before the order's kind is chosen.
    window->FormShow();
    window->showReservation(true);
    selectServiceKind(*window, serviceKind);
    window->showEditButtons();
    window->showForState(false);
}

void OrderTabs::showOrderPanels() {
    site_.tabPanel().show();
    QWidget& panel = site_.orderPanel();
    fitOrderPanel();
    panel.show();
    panel.raise();
}

// The panel keeps to the board's right edge and within its height whatever the main window's
// size, and follows it when it changes; a window taller than the board scrolls in the panel
// (widened by the scroll bar) instead of losing its save buttons below the edge.
void OrderTabs::fitOrderPanel() {
    const QWidget& board = site_.board();
    QWidget& panel = site_.orderPanel();
    QWidget& stack = site_.windowStack();
    // The window down to its save buttons, under the tab bar as this toolkit draws it.
    int windowHeight = panelHeight_ - kTabBarAllowance;
    if (const TfrmJON01* window = current())
        windowHeight = qMax(windowHeight, window->saveButtonsBottom() + kBelowButtons);
    stack.setMinimumHeight(windowHeight);
    const QLayout* tabLayout = site_.tabPanel().layout();
    const auto* frame = qobject_cast<const QFrame*>(&panel);
    const int wanted = windowHeight + site_.tabBar().sizeHint().height() + (tabLayout ? tabLayout->spacing() : 0) +
                       (frame ? 2 * frame->frameWidth() : 0);
    const int height = qMax(1, qMin(wanted, board.height() - panel.y()));
    const int scrollBar = height < wanted ? panel.style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int width = qMax(1, qMin(kOrderPanelWidth + scrollBar, board.width() - kOrderPanelMargin));
    panel.setGeometry(qMax(0, board.width() - width - kOrderPanelMargin), panel.y(), width, height);
}

void OrderTabs::setOrderPanelHeight(int height) {
    panelHeight_ = height;
    fitOrderPanel();
}

void OrderTabs::dockOrderWindow(int slot, const QString& caption) {
    TfrmJON01* window = OrderWin[size_t(slot)];
    window->setWindowTitle(caption);
    g_CurOrderWin = slot;
    setTag(window, slot);
    QStackedWidget& stack = site_.windowStack();
    if (stack.indexOf(window) < 0)
        stack.addWidget(window);
    window->setFixedWidth(kOrderWindowWidth);
    window->setWindowTitle(caption);
}

void OrderTabs::addOrderTab(const QString& caption) {
    QTabBar& tabs = site_.tabBar();
    {
        const QSignalBlocker quiet(tabs);
        tabs.addTab(caption);
        tabs.setCurrentIndex(tabs.count() - 1);
    }
    cxTabControl1Change();
}

void OrderTabs::showCustomerPopup(int slot, int serviceKind, const QString& caption, bool emptyPopup) {
    TfrmJON011* popup = CustPopup[size_t(slot)];
    if (!popup)
        return;
    popup->setWindowTitle(caption);
    setTag(popup, slot);
    const QPoint beside = besideOrderPanel();
    moveFrameTo(popup, QPoint(beside.x() - popup->frameGeometry().width(), beside.y() + kPopupTop),
                site_.orderPanel().window());
    if (emptyPopup)
        OrderWin[size_t(slot)]->resetCustomerPopup();
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->show();
    if (serviceKind == kDeliveryAgency)
        popup->btnCloseClick();
    g_PopupShown[size_t(slot)] = 1;
}

void OrderTabs::cxTabControl1Change() {
    const QTabBar& tabs = site_.tabBar();
    const int index = tabs.currentIndex();
    if (index < 0)
        return;
    const QString text = tabs.tabText(index);
    const int slot = slotOfCaption(text);
    if (slot < 0)
        return;
    TfrmJON01* window = OrderWin[size_t(slot)];
    QStackedWidget& stack = site_.windowStack();
    if (stack.indexOf(window) >= 0)
        stack.setCurrentWidget(window);
    if (index < kOrderSlotCount) {
        g_CurOrderWin = slot;
        restoreOkDong(*window, slot);
        setOrderPanelHeight(window->orderPanelHeight());
    }
    showOnlyCustomerPopupOf(text);
}

// The popups stay on top of everything: another tab's popup left open would stand over this
// tab's form, showing another caller's customer. It steps aside and comes back with its tab.
void OrderTabs::showOnlyCustomerPopupOf(const QString& caption) {
    for (int s = 0; s < kOrderSlotCount; ++s) {
        TfrmJON011* popup = CustPopup.built(s);
        bool& aside = popupSteppedAside_[size_t(s)];
        if (!popup || popup->windowTitle().isEmpty()) {
            aside = false;
            continue;
        }
        if (popup->windowTitle() != caption) {
            if (popup->isVisible()) {
                popup->hideAsWindow();
                aside = true;
            }
            continue;
        }
        if (std::exchange(aside, false)) {
            popup->setAttribute(Qt::WA_ShowWithoutActivating);
            popup->show();
        }
        if (g_PopupShown[size_t(s)] == 1)
            popup->raise();
    }
}

// A dong chosen in the store panels for this window is searched again when its tab
// comes back, so the detail list beside the board matches the window.
void OrderTabs::restoreOkDong(OrderWindow& window, int slot) {
    const QString dong = OkDongSel[size_t(slot)];
    if (dong.isEmpty())
        return;
    window.restoreDong(dong);
    site_.listOkDongDetail();
}

void OrderTabs::selectOrderTab(const QString& caption) {
    QTabBar& tabs = site_.tabBar();
    const int current = tabs.currentIndex();
    if (current >= 0 && tabs.tabText(current) == caption)
        return;
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) == caption) {
            tabs.setCurrentIndex(i); // its change handler brings the window forward
            return;
        }
    }
}

bool OrderTabs::proc_EditTabFind() {
    const int slot = slotOfCaption(kEditCaption);
    if (slot < 0)
        return false;
    QTabBar& tabs = site_.tabBar();
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) != kEditCaption)
            continue;
        const QSignalBlocker quiet(tabs);
        tabs.setCurrentIndex(i);
        break;
    }
    cxTabControl1Change();
    g_PopupShown[size_t(slot)] = 1;
    return true;
}

void OrderTabs::proc_CallStoreSelect(const QString& dialledNo, int slot, int serviceKind) {
    if (serviceKind != kDeliveryAgency || !g_UserInfo.storeUser() || !validSlot(slot))
        return;
    const int telRow = g_StoreTelNumbers.indexOf(dialledNo);
    if (telRow < 0)
        return;
    const QString storeCode = g_StoreTelCodes.value(telRow);
    StoreChoices choices;
    for (int row = 0; row < g_StoreList.count(); ++row) {
        const TST_NO_LIST store = g_StoreList.at(row);
        if (store.StCode().isEmpty())
            break;
        // Calls on a store's number are delivery-agency calls: column 11 says the store takes them.
        if (store.StCode() != storeCode || store.DeliveryAgencyYn() != QLatin1String("Y"))
            continue;
        choices.branches.append({store.BrName(), store.BrCode()});
        if (!choices.store)
            choices.store = StoreChoice{store.StName(), store.StCode()};
    }
    OrderWin[size_t(slot)]->fillStoreChoices(choices);
}

void OrderTabs::deleteOrderTab(const QString& caption) {
    QTabBar& tabs = site_.tabBar();
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) != caption)
            continue;
        {
            const QSignalBlocker quiet(tabs);
            tabs.removeTab(i);
        }
        const int selected = tabs.currentIndex();
        if (selected >= 0 && selected < kOrderSlotCount)
            cxTabControl1Change();
        return;
    }
}

void OrderTabs::enableAccept() { site_.acceptButton().setEnabled(true); }

std::optional<QPoint> OrderTabs::claimLookupPlacement() {
    if (std::exchange(lookupWindowsPlaced_, true))
        return std::nullopt;
    return QPoint(site_.orderPanel().x(), site_.board().window()->y());
}

bool OrderTabs::claimPastOrdersPlacement() { return !std::exchange(pastOrdersPlaced_, true); }

// The side tab of the main window stays clear; the windows overlap the order panel a little.
QPoint OrderTabs::besideOrderPanel() const {
    const QWidget* frame = site_.board().window();
    const MainWindowHost* main = host<MainWindowHost>();
    const int sideWidth = main ? main->sidePanelTabWidth() : 0;
    return QPoint(frame->x() + frame->width() - sideWidth - site_.tabPanel().width() + kPopupOverlap, frame->y());
}

int OrderTabs::orderTabCount() const { return site_.tabBar().count(); }

bool OrderTabs::hasOrderTab(const QString& caption) const {
    const QTabBar& tabs = site_.tabBar();
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == caption)
            return true;
    return false;
}

QString OrderTabs::selectedTabCaption() const {
    const QTabBar& tabs = site_.tabBar();
    const int index = tabs.currentIndex();
    return index < 0 ? QString() : tabs.tabText(index);
}

QWidget* OrderTabs::activeOrderWindow() const { return current(); }

void OrderTabs::showOrderPanel(int height) {
    setOrderPanelHeight(height);
    site_.orderPanel().show();
}

void OrderTabs::markCustomerPopup(const QString& caption, bool shown) {
    if (caption.isEmpty())
        return; // a popup without a caption belongs to no open slot
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        const TfrmJON011* popup = CustPopup.built(slot);
        if (popup && popup->windowTitle() == caption) {
            g_PopupShown[size_t(slot)] = shown ? 1 : 0;
            return;
        }
    }
}

void OrderTabs::orderTabsGone() {
    for (QWidget* panel : {&site_.orderPanel(), &site_.tabPanel()}) {
        panel->hide();
        panel->resize(panel->width(), kClosedPanelHeight);
    }
    // The tabs took 검색 and 접수 away; with the last one gone the board is as it was.
    site_.searchButton().show();
    QAbstractButton& accept = site_.acceptButton();
    accept.show();
    accept.setEnabled(acceptBeforeTabs_.value_or(true));
    acceptBeforeTabs_.reset();
    site_.resumeTimedRefresh();
}

void OrderTabs::rememberAcceptBeforeTabs() {
    if (site_.tabBar().count() == 0 && !acceptBeforeTabs_)
        acceptBeforeTabs_ = site_.acceptButton().isEnabled();
}
