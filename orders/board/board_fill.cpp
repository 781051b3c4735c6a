// The board after each search: the fill of the visible view and what it raised (alerts,
// automatic prints), the recount and the counts line.
#include "orders/board/tfrm_jon03.h"

#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/startup_settings.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"

namespace {

constexpr int kTodayNumbersRight = 20102;
constexpr int kEarlierNumbersRight = 20103;
constexpr int kCountsLineRight = 20105;

bool hasMenuCode(int code) {
    // A position of 0 or less counts as no right, and menuRight is not asked about it.
    const int position = menuPositionOf(code);
    return position > 0 && menuRight(position);
}

} // namespace

void Tfrm_JON03::fillGrid(const OrderSearchValues& v) {
    GridFillContext ctx;
    ctx.statusSet = QLatin1Char(',') + v.statusSet;
    ctx.kindList = v.kindList;
    // The search kind is empty when no search text is set and becomes 0 here; the filter bar
    // numbers its kinds from 1.
    ctx.searchKind = v.searchKind.toInt();
    ctx.searchText = v.searchText;
    ctx.ownerOnly = filterBar->cb_Owner->isChecked();
    ctx.userId = g_UserInfo.UserId;
    ctx.userType = g_UserInfo.UserType;
    ctx.hdCode = g_UserInfo.HdCode;
    ctx.brCode = g_UserInfo.BrCode;
    ctx.todayRight = hasMenuCode(kTodayNumbersRight);
    ctx.earlierRight = hasMenuCode(kEarlierNumbersRight);
    ctx.timeView = g_StartupSettings.mainViewTime;
    // The object works directly on boardState.soundFlags, so the flags are raised during the fill
    // itself and are still there for proc_AlertSound after this object is gone.
    BoardFillEvents events(g_StartupSettings, g_UserInfo.UserId, boardState.incremental, boardState.soundFlags);
    sg_counsel->fill(boardState, ctx, &events);
    // Alerts and prints wait in the object's lists until the fill has returned, so this loop and
    // the next must stay behind it.
    for (const BoardAlert& alert : events.alerts())
        proc_AlertAdd(alert.row, alert.event);
    for (const QString& orderNo : events.printList())
        actions_->proc_PrintReceipt(orderNo);
    boardState.counters = boardModel->counts();
    // Without the right the status bar keeps whatever it showed.
    if (hasMenuCode(kCountsLineRight) || g_UserInfo.storeUser())
        setStatusText(countsLineText(boardState.counters, g_UserInfo.storeUser()));
}

void Tfrm_JON03::proc_AlertAdd(const QStringList& row, int event) {
    // With no host that takes alerts, the alert is dropped.
    if (OrderAlertHost* alerts = host<OrderAlertHost>())
        alerts->addAlert(row, event);
}

