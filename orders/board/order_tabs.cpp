// The board's order tabs: opening a free order window as a tab, switching between the
// tabs, reusing the edit tab, and putting the board in order when a window closes.
#include "orders/board/order_tabs.h"

#include "orders/board/tfrm_jon03.h"

#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon30.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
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
constexpr int kClosedPanelHeight = 1000;
constexpr int kPopupOverlap = 18;
constexpr int kPopupTop = 115;
constexpr int kEditMenuRight = 8; // menu code 020101: open an order window
constexpr int kDeliveryAgency = 2;

bool validSlot(int slot) { return slot >= 0 && slot < kOrderSlotCount; }

} // namespace

int OrderTabs::freeSlot() const {
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        const auto& window = OrderWin[size_t(slot)];
        if (window && window->windowTitle().isEmpty())
            return slot;
    }
    return -1;
}

int OrderTabs::slotOfCaption(const QString& caption) const {
    for (int slot = 0; slot < kOrderSlotCount; ++slot)
        if (OrderWin[size_t(slot)] && OrderWin[size_t(slot)]->windowTitle() == caption)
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

void OrderTabs::closeAll() {
    for (size_t slot = 0; slot < OrderWin.size(); ++slot) {
        if (OrderWin[slot])
            OrderWin[slot]->close();
        if (CustPopup[slot])
            CustPopup[slot]->close();
    }
}

void Tfrm_JON03::Proc_JoinFromView(int serviceKind, const QString& state, const QString& dialledNo) {
    if (!menuRight(kEditMenuRight) && !g_UserInfo.storeUser())
        return;
    QString caption;
    try {
        if (MainWindowHost* main = host<MainWindowHost>())
            main->orderBoardButtons(true);
        rememberAcceptBeforeTabs();
        rb_Accept->setEnabled(false);
        rb_Accept->hide();
        rb_Search->hide();
        showOrderPanels();
        const int slot = tabs_.freeSlot();
        if (slot < 0) {
            ShowMessageBox(kSlotsExhausted, QStringLiteral("QMLXI"));
            rb_Accept->setEnabled(true);
            return;
        }
        TfrmJON01* window = tabs_.OrderWin[size_t(slot)];
        window->showReservation(true);
        caption = OrderTabs::slotCaption(slot, state);
        if (state == kEditCaption && tabs_.OrderMod[size_t(slot)].s1[53] == QLatin1String("Y"))
            window->showReservation(false);
        dockOrderWindow(slot, caption);
        selectServiceKind(*window, serviceKind, state);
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
        proc_StoreGoodsLoad();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[Proc_JoinFromView]:State=") + caption + QLatin1Char(':') +
                           QString::fromLocal8Bit(e.what()),
                       QStringLiteral("QMLXE"));
    }
}

void Tfrm_JON03::showOrderPanels() {
    pnlJon00->show();
    pnlJon000->setGeometry(width() - kOrderPanelWidth - kOrderPanelMargin, pnlJon000->y(), kOrderPanelWidth,
                           pnlJon000->height());
    pnlJon000->show();
    pnlJon000->raise();
}

void Tfrm_JON03::dockOrderWindow(int slot, const QString& caption) {
    TfrmJON01* window = tabs_.OrderWin[size_t(slot)];
    window->setWindowTitle(caption);
    g_CurOrderWin = slot;
    setTag(window, slot);
    if (stkOrderWin->indexOf(window) < 0)
        stkOrderWin->addWidget(window);
    window->setFixedWidth(kOrderWindowWidth);
    window->setWindowTitle(caption);
}

// The board's kinds 1 and 4 both open on order agency; a store user has no quick service.
void Tfrm_JON03::selectServiceKind(OrderWindow& window, int serviceKind, const QString& state) {
    if (serviceKind == 1 || serviceKind == 4)
        window.selectServiceKind(OrderService::OrderAgency);
    else if (serviceKind == 2)
        window.selectServiceKind(OrderService::DeliveryAgency);
    else if (serviceKind == 3)
        window.selectServiceKind(OrderService::Quick);
    if (state == kEditCaption)
        window.showEditButtons();
}

void Tfrm_JON03::addOrderTab(const QString& caption) {
    {
        const QSignalBlocker quiet(cxTabControl1);
        cxTabControl1->addTab(caption);
        cxTabControl1->setCurrentIndex(cxTabControl1->count() - 1);
    }
    cxTabControl1Change();
}

void Tfrm_JON03::showCustomerPopup(int slot, int serviceKind, const QString& caption, bool emptyPopup) {
    TfrmJON011* popup = tabs_.CustPopup[size_t(slot)];
    if (!popup)
        return;
    popup->setWindowTitle(caption);
    setTag(popup, slot);
    const QPoint beside = besideOrderPanel();
    popup->move(beside.x() - popup->width(), beside.y() + kPopupTop);
    if (emptyPopup)
        tabs_.OrderWin[size_t(slot)]->resetCustomerPopup();
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->show();
    if (serviceKind == kDeliveryAgency)
        popup->btnCloseClick();
    g_PopupShown[size_t(slot)] = 1;
}

void Tfrm_JON03::cxTabControl1Change() {
    const int index = cxTabControl1->currentIndex();
    if (index < 0)
        return;
    const QString text = cxTabControl1->tabText(index);
    const int slot = tabs_.slotOfCaption(text);
    if (slot < 0)
        return;
    TfrmJON01* window = tabs_.OrderWin[size_t(slot)];
    if (stkOrderWin->indexOf(window) >= 0)
        stkOrderWin->setCurrentWidget(window);
    if (index < kOrderSlotCount) {
        g_CurOrderWin = slot;
        restoreOkDong(*window, slot);
        pnlJon000->resize(pnlJon000->width(), window->orderPanelHeight());
    }
    for (int s = 0; s < kOrderSlotCount; ++s) {
        TfrmJON011* popup = tabs_.CustPopup[size_t(s)];
        if (popup && popup->windowTitle() == text) {
            if (g_PopupShown[size_t(s)] == 1)
                popup->raise();
            break;
        }
    }
}

// A dong chosen in the store panels for this window is searched again when its tab
// comes back, so the detail list beside the board matches the window.
void Tfrm_JON03::restoreOkDong(OrderWindow& window, int slot) {
    const QString dong = tabs_.OkDongSel[size_t(slot)];
    if (dong.isEmpty())
        return;
    window.restoreDong(dong);
    proc_OkDongDetailList(1);
}

QWidget* Tfrm_JON03::orderWindow(int slot) const { return validSlot(slot) ? tabs_.OrderWin[size_t(slot)] : nullptr; }

void Tfrm_JON03::selectOrderTab(const QString& caption) {
    const int current = cxTabControl1->currentIndex();
    if (current >= 0 && cxTabControl1->tabText(current) == caption)
        return;
    for (int i = 0; i < cxTabControl1->count(); ++i) {
        if (cxTabControl1->tabText(i) == caption) {
            cxTabControl1->setCurrentIndex(i);   // its change handler brings the window forward
            return;
        }
    }
}

bool Tfrm_JON03::proc_EditTabFind() {
    const int slot = tabs_.slotOfCaption(kEditCaption);
    if (slot < 0)
        return false;
    for (int i = 0; i < cxTabControl1->count(); ++i) {
        if (cxTabControl1->tabText(i) != kEditCaption)
            continue;
        const QSignalBlocker quiet(cxTabControl1);
        cxTabControl1->setCurrentIndex(i);
        break;
    }
    cxTabControl1Change();
    g_PopupShown[size_t(slot)] = 1;
    return true;
}

void Tfrm_JON03::proc_CallStoreSelect(const QString& dialledNo, int slot, int serviceKind) {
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
    tabs_.OrderWin[size_t(slot)]->fillStoreChoices(choices);
}

void Tfrm_JON03::deleteOrderTab(const QString& caption) {
    for (int i = 0; i < cxTabControl1->count(); ++i) {
        if (cxTabControl1->tabText(i) != caption)
            continue;
        {
            const QSignalBlocker quiet(cxTabControl1);
            cxTabControl1->removeTab(i);
        }
        const int selected = cxTabControl1->currentIndex();
        if (selected >= 0 && selected < kOrderSlotCount)
            cxTabControl1Change();
        return;
    }
}

void Tfrm_JON03::enableAccept() { rb_Accept->setEnabled(true); }

std::optional<QPoint> Tfrm_JON03::claimLookupPlacement() {
    if (LookupWindowsPlaced)
        return std::nullopt;
    LookupWindowsPlaced = true;
    return QPoint(pnlJon000->x(), window()->y());
}

bool Tfrm_JON03::claimPastOrdersPlacement() { return !std::exchange(PastOrdersPlaced, true); }

// The side tab of the main window stays clear; the windows overlap the order panel a little.
QPoint Tfrm_JON03::besideOrderPanel() const {
    const QWidget* frame = window();
    const MainWindowHost* main = host<MainWindowHost>();
    const int sideWidth = main ? main->sidePanelTabWidth() : 0;
    return QPoint(frame->x() + frame->width() - sideWidth - pnlJon00->width() + kPopupOverlap, frame->y());
}

int Tfrm_JON03::orderTabCount() const { return cxTabControl1->count(); }

bool Tfrm_JON03::hasOrderTab(const QString& caption) const {
    for (int i = 0; i < cxTabControl1->count(); ++i)
        if (cxTabControl1->tabText(i) == caption)
            return true;
    return false;
}

QString Tfrm_JON03::selectedTabCaption() const {
    const int index = cxTabControl1->currentIndex();
    return index < 0 ? QString() : cxTabControl1->tabText(index);
}

QWidget* Tfrm_JON03::activeOrderWindow() const {
    if (!validSlot(g_CurOrderWin))
        return nullptr;
    TfrmJON01* window = tabs_.OrderWin[size_t(g_CurOrderWin)];
    return window;
}

void Tfrm_JON03::showOrderPanel(int height) {
    pnlJon000->resize(pnlJon000->width(), height);
    pnlJon000->show();
}

void Tfrm_JON03::markCustomerPopup(const QString& caption, bool shown) {
    if (caption.isEmpty())
        return; // a popup without a caption belongs to no open slot
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        const auto& popup = tabs_.CustPopup[size_t(slot)];
        if (popup && popup->windowTitle() == caption) {
            g_PopupShown[size_t(slot)] = shown ? 1 : 0;
            return;
        }
    }
}

void Tfrm_JON03::refreshBoard() { rb_SearchClick(); }

void Tfrm_JON03::orderTabsGone() {
    for (QWidget* panel : std::initializer_list<QWidget*>{pnlJon000, pnlJon00}) {
        panel->hide();
        panel->resize(panel->width(), kClosedPanelHeight);
    }
    // The tabs took 검색 and 접수 away; with the last one gone the board is as it was.
    rb_Search->show();
    rb_Accept->show();
    rb_Accept->setEnabled(acceptBeforeTabs_.value_or(true));
    acceptBeforeTabs_.reset();
    // "수동" (the first choice) means the user refreshes by hand: no countdown then.
    if (cb_UpDate->currentIndex() > 0)
        tmr_dis->start();
}

void Tfrm_JON03::rememberAcceptBeforeTabs() {
    if (cxTabControl1->count() == 0 && !acceptBeforeTabs_)
        acceptBeforeTabs_ = rb_Accept->isEnabled();
}

void Tfrm_JON03::rb_AcceptClick() {
    rememberAcceptBeforeTabs();
    cxHintStyleController1.hideHint();
    rb_Accept->setEnabled(false);
    bool isNumber = false;
    const int kind = g_DefaultServiceKind.toInt(&isNumber);
    Proc_JoinFromView(isNumber ? kind : kDeliveryAgency, QString(), QString());
    rb_Accept->setEnabled(true);
    if (!g_UserInfo.storeUser() || !frm_JON30)
        return;
    // A store user takes the order for the store in the new window: its neighbourhoods and goods.
    QString storeCode;
    int serviceKind = kDeliveryAgency;
    if (validSlot(g_CurOrderWin) && tabs_.OrderWin[size_t(g_CurOrderWin)]) {
        const TfrmJON01* window = tabs_.OrderWin[size_t(g_CurOrderWin)];
        storeCode = window->currentStoreCode();
        if (window->storeOrderAgencyChosen())
            serviceKind = 1;
    }
    frm_JON30->proc_StoreAreaLoad(1, storeCode);
    proc_StoreGoodsFilter(1, serviceKind, storeCode);
    if (frm_JON30->isHidden())
        frm_JON30->show();
}

void Tfrm_JON03::layoutOrderWindows(const ServiceButtonsLayout& layout) {
    OrderServiceLayout = layout;
    for (TfrmJON01* window : tabs_.OrderWin)
        if (window)
            window->layoutServiceButtons(layout);
}
