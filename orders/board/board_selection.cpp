// The board's selected order (the row click and its record), the layout by the user's kind
// and the two Excel downloads of the grid.
#include "orders/board/tfrm_jon03.h"

#include "core/session/message_box.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_legend.h"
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

constexpr int kBoardPopupRight = 20106;

} // namespace

void Tfrm_JON03::proc_Order_Set(int row) {
    if (row < 0 || row >= boardModel->rowCount())
        return;
    try {
        sg_counsel->setCurrentIndex(boardModel->index(row, sg_counsel->currentIndex().isValid()
                                                               ? sg_counsel->currentIndex().column()
                                                               : 0));
        tmr_dis->stop();
        tmr_dis_check->start();
        g_OrderInfo = boardModel->orderAt(row, g_UserInfo.UserId, g_OrderInfo);
        if (clickDispatchOn() &&
            wantsClickDispatch(g_OrderInfo.Status, g_OrderInfo.ServiceKind, g_OrderInfo.CardApproval)) {
            actions_->DispatchOrderNo = g_OrderInfo.OrderNo;
            proc_DispatchWorker(g_OrderInfo.Status.trimmed().toInt());
        }
        tmr_dis->start();
    } catch (const std::exception& e) {
        SelectFailed = 1;
        ShowMessageBox(QStringLiteral("Jon03[proc_Order_Set]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void Tfrm_JON03::sg_counselCellClick(const QModelIndex& index, bool rightButton, const QPoint& globalPos) {
    if (!index.isValid())
        return;
    try {
        g_OrderInfo.ClickedColumn = index.column();
        g_OrderInfo.SelectedRecord = index.row();
        g_OrderInfo.ClickedText = boardModel->data(index, Qt::DisplayRole).toString();
        const QString shared = boardModel->cell(index.row(), QStringLiteral("공유콜"));
        proc_Order_Set(index.row());
        proc_PopupRights();
        const int position = menuPositionOf(kBoardPopupRight);
        const bool popupAllowed = (position > 0 && menuRight(position)) || g_UserInfo.storeUser();
        if (rightButton && popupAllowed && shared == QLatin1String("N"))
            showCounselPopup(globalPos);
    } catch (const std::exception&) {
        // A click that fails leaves the board as it was.
    }
}

void Tfrm_JON03::N17Click() {
    const QModelIndex current = sg_counsel->currentIndex();
    if (!current.isValid())
        return;
    const QString orderNo = boardModel->cell(current.row(), QStringLiteral("접수번호"));
    if (!orderNo.isEmpty())
        actions_->proc_PrintReceipt(orderNo);
}

bool Tfrm_JON03::clickDispatchOn() const {
    const RiderPanelHost* riders = host<RiderPanelHost>();
    return riders && riders->clickDispatchOn();
}

void Tfrm_JON03::dispatchSelectedOrderTo(const QString& riderCode) {
    // Only an accepted or re-dispatched order that is no order agency call waits for a rider.
    const QString status = g_OrderInfo.Status.trimmed();
    bool kindIsNumber = false;
    const int kind = g_OrderInfo.ServiceKind.trimmed().toInt(&kindIsNumber);
    if ((status != QLatin1String("1") && status != QLatin1String("6")) || (kindIsNumber ? kind : 1) == 1)
        return;
    actions_->DispatchRiderNo = riderCode;
    proc_DispatchWorker(status.toInt());
}

void Tfrm_JON03::proc_DispatchWorker(int status) { actions_->proc_DispatchWorker(status); }

void Tfrm_JON03::afterCancel(bool modelNewOrder) {
    tmr_dis->stop();
    sg_counsel->setEnabled(false);
    if (modelNewOrder && func_BoardHasRows()) {
        const QModelIndex current = sg_counsel->currentIndex();
        AcceptFromCreate(g_OrderInfo.OrderNo, g_OrderInfo.ServiceKind.trimmed().toInt(), QStringLiteral("추가접수"),
                         current.isValid() ? current.row() : -1);
    }
    sg_counsel->setEnabled(true);
}

QHash<QString, QString> Tfrm_JON03::selectOrderRow(const QString& orderNo) {
    QHash<QString, QString> values;
    const int row = boardModel->rowOfOrder(orderNo);
    if (row < 0)
        return values;
    proc_Order_Set(row);
    // The selection may have dispatched the order and refreshed the board: read it where it
    // is shown now.
    const int shown = boardModel->rowOfOrder(orderNo);
    for (const QString& name : BoardModel::fieldNames())
        values.insert(name, boardModel->cell(shown, name));
    return values;
}

void Tfrm_JON03::ButtonOrderListExcelSaveClick() { sg_counsel->exportTo(QStringLiteral("접수현황리스트.xls")); }

void Tfrm_JON03::pm_ExcelClick() { sg_counsel->exportTo(QStringLiteral("접수현황.xls")); }

void Tfrm_JON03::proc_UserTypeLayout() {
    sg_counsel->proc_StoreColumnsHide();
    proc_BoardPanelsLayout();
}

void Tfrm_JON03::proc_BoardPanelsLayout() {
    const bool store = g_UserInfo.storeUser();
    filterBar->layoutForUser(store);
    pnlColorSet->move(cxBtnColorSet->mapTo(this, QPoint(0, 0)).x(), pnlTop1->y() + pnlTop1->height() + 2);
}
