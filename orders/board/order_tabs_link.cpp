/*
 * Hands the order tabs the board's own widgets and passes their requests on to its refresh and
 * store panels. The accessors dereference the board's pointers unchecked, so those widgets must
 * exist before the tabs ask. The 접수 click runs the other way, from board to tabs.
 */
#include "orders/board/order_tabs_link.h"

#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "orders/board/board_refresh.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <QPushButton>

namespace {

constexpr int kDeliveryAgency = 2;

} // namespace

QWidget& OrderTabsLink::board() { return board_; }

QTabBar& OrderTabsLink::tabBar() { return *board_.cxTabControl1; }

QStackedWidget& OrderTabsLink::windowStack() { return *board_.stkOrderWin; }

QWidget& OrderTabsLink::tabPanel() { return *board_.pnlJon00; }

QWidget& OrderTabsLink::orderPanel() { return *board_.pnlJon000; }

QAbstractButton& OrderTabsLink::acceptButton() { return *board_.rb_Accept; }

QWidget& OrderTabsLink::searchButton() { return *board_.rb_Search; }

void OrderTabsLink::resumeTimedRefresh() { board_.refresh().resume(); }

void OrderTabsLink::listOkDongDetail() { board_.storePanels().proc_OkDongDetailList(1); }

void OrderTabsLink::loadStoreGoods() { board_.storePanels().proc_StoreGoodsLoad(); }

void Tfrm_JON03::rb_AcceptClick() {
    // Must come before the button is disabled below, or the state remembered would be the disabled
    // one.
    tabs_.rememberAcceptBeforeTabs();
    cxHintStyleController1.hideHint();
    rb_Accept->setEnabled(false);
    bool isNumber = false;
    // A default of "3" opens kind 3; empty or non-numeric text leaves isNumber false, so kind 2 is
    // used.
    const int kind = g_DefaultServiceKind.toInt(&isNumber);
    tabs_.Proc_JoinFromView(isNumber ? kind : kDeliveryAgency, QString(), QString());
    rb_Accept->setEnabled(true);
    if (!g_UserInfo.storeUser() || !frm_JON30)
        return;
    // A store user takes the order for the store in the new window: its neighbourhoods and goods.
    QString storeCode;
    int serviceKind = kDeliveryAgency;
    // With no window open, the code stays empty and the kind 2, and both calls below still run.
    if (const OrderWindow* window = tabs_.current()) {
        storeCode = window->currentStoreCode();
        if (window->storeOrderAgencyChosen())
            serviceKind = 1;
    }
    frm_JON30->proc_StoreAreaLoad(1, storeCode);
    storePanels_.proc_StoreGoodsFilter(1, serviceKind, storeCode);
    if (frm_JON30->isHidden())
        frm_JON30->show();
}
