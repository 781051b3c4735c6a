// The board's selected order: the row click and the record it copies from the row (the only
// writer of g_OrderInfo), the steps of a selection the actions own, and the board's Excel
// download.
#include "orders/board/tfrm_jon03.h"

#include "core/session/message_box.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "orders/board/board_action_link.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_popup.h"
#include "orders/board/board_refresh.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "core/ui/rider_panel_host.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <exception>

namespace {

// The menu right that opens the popup on a right click; a store user gets the popup without it.
constexpr int kBoardPopupRight = 20106;

} // namespace

// Makes the row current and copies its order into g_OrderInfo. A row outside the model is ignored
// and the earlier selection stays.
void Tfrm_JON03::proc_Order_Set(int row) {
    if (row < 0 || row >= boardModel->rowCount())
        return;
    try {
        // The current column is kept so the focus does not jump sideways; column 0 serves when
        // nothing is current.
        sg_counsel->setCurrentIndex(boardModel->index(row, sg_counsel->currentIndex().isValid()
                                                               ? sg_counsel->currentIndex().column()
                                                               : 0));
        // The countdown stands still while the order is copied and perhaps dispatched. An
        // exception skips the start further down; the check started here can then set the
        // countdown going again.
        refresh_->tmr_dis->stop();
        refresh_->tmr_dis_check->start();
        // The previous record goes in as well, and the result replaces it as a whole.
        g_OrderInfo = boardModel->orderAt(row, g_UserInfo.UserId, g_OrderInfo);
        if (clickDispatchOn() &&
            wantsClickDispatch(g_OrderInfo.Status, g_OrderInfo.ServiceKind, g_OrderInfo.CardApproval)) {
            // Set before the dispatch, which is handed only the status; a status that is no number
            // arrives there as 0.
            actions_->DispatchOrderNo = g_OrderInfo.OrderNo;
            proc_DispatchWorker(g_OrderInfo.Status.trimmed().toInt());
        }
        // Started without asking for the refresh choice: the next tick tells countdownTick whether
        // a timed refresh is on, and that can answer with a stop.
        refresh_->tmr_dis->start();
    } catch (const std::exception& e) {
        SelectFailed = 1;
        ShowMessageBox(QStringLiteral("Jon03[proc_Order_Set]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void Tfrm_JON03::sg_counselCellClick(const QModelIndex& index, bool rightButton, const QPoint& globalPos) {
    if (!index.isValid())
        return;
    try {
        // Noted before proc_Order_Set, which passes the record with these fields on to orderAt.
        g_OrderInfo.ClickedColumn = index.column();
        g_OrderInfo.SelectedRecord = index.row();
        g_OrderInfo.ClickedText = boardModel->data(index, Qt::DisplayRole).toString();
        // Read before proc_Order_Set, which may run a dispatch, so the flag is that of the row as
        // it was clicked.
        const QString shared = boardModel->cell(index.row(), QStringLiteral("공유콜"));
        proc_Order_Set(index.row());
        // Has to follow proc_Order_Set, because the entries are chosen by the order now in
        // g_OrderInfo.
        proc_PopupRights();
        const int position = menuPositionOf(kBoardPopupRight);
        // A position of 0 or less is not looked up and counts as no right. The popup also needs
        // the flag to be exactly N, so an empty cell keeps it closed; the row is selected either
        // way.
        const bool popupAllowed = (position > 0 && menuRight(position)) || g_UserInfo.storeUser();
        if (rightButton && popupAllowed && shared == QLatin1String("N"))
            showCounselPopup(globalPos);
    } catch (const std::exception&) {
        // A click that fails leaves the board as it was.
    }
}

// Without a rider panel host, click dispatch counts as off.
bool Tfrm_JON03::clickDispatchOn() const {
    const RiderPanelHost* riders = host<RiderPanelHost>();
    return riders && riders->clickDispatchOn();
}

void Tfrm_JON03::proc_DispatchWorker(int status) { actions_->proc_DispatchWorker(status); }

void Tfrm_JON03::proc_PopupRights() { popup_->proc_PopupRights(g_OrderInfo.Status, g_OrderInfo.ServiceKind); }

void Tfrm_JON03::showCounselPopup(const QPoint& globalPos) { popup_->pm_Counsel->popup(globalPos); }

// This refers to the one shared record, which the next selection overwrites; a caller that needs
// the order for longer must copy it.
const TORDERINFO& Tfrm_JON03::selectedOrderInfo() const { return g_OrderInfo; }

BoardActionSite& Tfrm_JON03::actionSite() { return *actionLink_; }

// The board's start for a user: no order is selected.
void clearSelectedOrder() { g_OrderInfo = TORDERINFO(); }

// The same grid export as the popup's pm_ExcelClick, under another file name.
void Tfrm_JON03::ButtonOrderListExcelSaveClick() { sg_counsel->exportTo(QStringLiteral("접수현황리스트.xls")); }
