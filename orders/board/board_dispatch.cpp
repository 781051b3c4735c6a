// The board's two order moves: a new status on one order, and the click dispatch that hands
// the selected order to the rider clicked on the rider board, in either order.
#include "orders/board/tfrm_jon03.h"

#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "orders/board/dispatch_requests.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "orders/board/order_slots.h"
#include "core/text/order_status_names.h"
#include "orders/board/rider_status_panel.h"
#include "orders/reception/tfrm_jon01.h"

#include <exception>

namespace {

// A status text that is no number is looked up as 0.
QString messageName(const QString& status) { return orderStatusName(status.trimmed().toInt(), StatusNames::Messages); }
} // namespace

// Refuses missing input with a box, sends the change, then reads the result in the order sent,
// pages, ok. Only a change that passes all three goes on to the closing steps and the new search,
// so a failed one leaves the order window and the board as they are.
void Tfrm_JON03::proc_ChangeStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                                   int notify) {
    if (!func_BoardHasRows())
        return;
    if (orderNo.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 주문번호가 없습니다."), kBoxInfo);
        return;
    }
    if (newStatus.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 상태가 없습니다."), kBoxInfo);
        return;
    }
    if (currentStatus.isEmpty()) {
        ShowMessageBox(QStringLiteral("현재 상태를 가져오는데 실패하였습니다."), kBoxInfo);
        return;
    }
    try {
        ProcCall call = dispatchDeskCall(QStringLiteral("SP_CSC_0209_V_20130927"), 8);
        call.add(orderNo)
            .add(newStatus)
            .add(g_UserInfo.UserId)
            .add(currentStatus)
            .dump(QStringLiteral("change_status"))
            .refusalPrefix(QString())
            .refusalCategory(kBoxInfo);
        const ProcResult result = RunProc(call);
        if (!result.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return;
        }
        if (result.pages == 0) {
            ShowMessageBox(messageName(newStatus) + QStringLiteral("을(를) 실패하였습니다.") + QStringLiteral("\r\n"),
                           kBoxError);
            return;
        }
        if (!result.ok)
            return;
        // 1 confirms with a box, 0 closes the current order window instead, and any other value
        // does neither. The slot index is checked against both ends and the slot for null, as
        // there may be no current window.
        if (notify == 1) {
            ShowMessageBox(messageName(newStatus) + QStringLiteral(" 되었습니다."), kBoxInfo);
        } else if (notify == 0 && g_CurOrderWin >= 0 && g_CurOrderWin < kOrderSlotCount) {
            if (TfrmJON01* window = OrderWin[size_t(g_CurOrderWin)])
                window->btnCmdExitClick();
        }
        rb_SearchClick();
    } catch (const std::exception& e) {
        // Whether the server took the change is not known: nothing is closed, and the box says why.
        ShowMessageBox(QStringLiteral("Jon03[proc_ChangeStatus]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

// Without a rider status panel the click dispatch counts as switched off.
bool Tfrm_JON03::clickDispatchOn() const {
    const RiderStatusPanel* panel = RiderStatusPanel::current();
    return panel && panel->chkDeliveryUse->isChecked();
}

void Tfrm_JON03::proc_DispatchWorker(int status) {
    // Returns quietly until both numbers are there, so it can be called after either click; the
    // call that finds the second number filled sends the dispatch.
    if (!clickDispatchOn() || DispatchRiderNo.isEmpty() || DispatchOrderNo.isEmpty())
        return;
    try {
        const ProcCall call =
            dispatchCall(DispatchOrderNo, DispatchRiderNo, QStringLiteral("17"), QString::number(status));
        // The call already carries both numbers. Clearing them before it runs means that another
        // call of this method meanwhile finds nothing to send, and that after a failure both the
        // order and the rider must be chosen again.
        DispatchOrderNo.clear();
        DispatchRiderNo.clear();
        const ProcResult result = RunProc(call);
        if (!result.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return;
        }
        if (!result.ok)
            return;
    } catch (const std::exception& e) {
        // An exception is only logged, with no box as in proc_ChangeStatus, and the method goes on
        // to reload both boards.
        WriteDailyLog(QStringLiteral("Jon03[proc_DispatchWorker]:") + QString::fromUtf8(e.what()));
    }
    // Also a reply without pages: the dispatch went out.
    if (RiderStatusPanel* panel = RiderStatusPanel::current())
        panel->proc_RiderBoardLoad();
    rb_SearchClick();
}
