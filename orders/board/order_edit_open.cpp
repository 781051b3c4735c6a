// Opening a saved order of the board in an order window: 수정 and 추가접수 of the selected
// order and the double click.
#include "orders/board/tfrm_jon03.h"

#include "core/session/message_box.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/board_refresh.h"
#include "orders/board/tfrm_jon15.h"
#include "orders/reception/order_edit_rules.h"
#include "orders/reception/tfrm_jon01.h"

#include <QTableView>
#include <QTimer>
#include <exception>

namespace {

const QString kNoSelectedOrder = QStringLiteral("선택된 주문정보가 없습니다.");
const QString kDropUnsavedEdit =
    QStringLiteral("수정 중인 주문 %1의 변경 내용이 저장되지 않았습니다.\r\n변경 내용을 버리고 주문 %2을(를) "
                   "수정하시겠습니까?");
constexpr int kBoxOk = 0;

// The board's kinds are 1 to 4; a kind that is no number opens as order agency.
int serviceKindOf(const QString& text) {
    bool isNumber = false;
    const int kind = text.trimmed().toInt(&isNumber);
    return isNumber ? kind : 1;
}

} // namespace

void Tfrm_JON03::AcceptFromCreate(const QString& orderNo, int serviceKind, const QString& mode, int row,
                                  bool replacesCancelled) {
    if (row < 0)
        return;
    try {
        int slot = -1;
        if (mode == kEditState && tabs_.proc_EditTabFind()) {
            slot = tabs_.g_CurOrderWin;
            // The edit tab takes another order: what the desk typed into the one it holds is
            // dropped only when the desk says so, and the lock of that order goes first.
            if (TfrmJON01* reused = tabs_.OrderWin[size_t(slot)]) {
                const QString unsaved = reused->unsavedEditOf();
                if (!unsaved.isEmpty() && ShowMessageBox(kDropUnsavedEdit.arg(unsaved, orderNo), kBoxQuestion) != kBoxOk)
                    return;
                reused->releaseEditLock();
            }
            tabs_.restartEditTab(slot, serviceKind);
        } else {
            slot = tabs_.freeSlot();
            tabs_.Proc_JoinFromView(serviceKind, mode == kEditState ? kEditState : kModelState, QString());
        }
        if (slot < 0 || slot >= kOrderSlotCount || !tabs_.OrderWin[size_t(slot)] ||
            tabs_.OrderWin[size_t(slot)]->windowTitle().isEmpty())
            return; // no window could be opened; Proc_JoinFromView said why
        TfrmJON01* window = tabs_.OrderWin[size_t(slot)];
        tabs_.OrderMod[size_t(slot)].clear();
        // The day is decided on the full acceptance time: the board's short 접수시간 text
        // cannot tell an order of an hour ago from one of yesterday.
        const QString acceptTime =
            row < boardModel->rowCount() ? boardModel->cell(row, QStringLiteral("오리지날접수시간"))
                                         : g_OrderInfo.FirstOrderTime;
        const QString dayMode = editDayMode(acceptTime);
        window->openForEdit(orderNo, dayMode, mode, dayMode != QLatin1String("1"), replacesCancelled && mode != kEditState);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[AcceptFromCreate]:") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void Tfrm_JON03::pm_EditClick() {
    if (boardModel->rowCount() == 0)
        return;
    cxHintStyleController1.hideHint();
    if (cancelDialogRefuses())
        return;
    if (g_OrderInfo.OrderNo.trimmed().isEmpty()) {
        ShowMessageBox(kNoSelectedOrder, kBoxInfo);
        return;
    }
    refresh_->tmr_dis->stop();
    if (!func_BoardHasRows())
        return;
    AcceptFromCreate(g_OrderInfo.OrderNo, serviceKindOf(g_OrderInfo.ServiceKind), kEditState,
                     sg_counsel->currentIndex().row());
}

void Tfrm_JON03::pm_Add_InsertClick() {
    const QModelIndex focused = sg_counsel->currentIndex();
    if (boardModel->rowCount() == 0 || !focused.isValid() || focused.row() >= boardModel->rowCount())
        return;
    if (cancelDialogRefuses())
        return;
    try {
        refresh_->tmr_dis->stop();
        if (func_BoardHasRows() && !g_OrderInfo.OrderNo.isEmpty())
            AcceptFromCreate(g_OrderInfo.OrderNo, serviceKindOf(g_OrderInfo.ServiceKind), kModelState,
                             focused.row());
    } catch (const std::exception&) {
    }
    sg_counsel->setEnabled(true);
}

void Tfrm_JON03::sg_counselCellDblClick(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const QString shared = boardModel->cell(index.row(), QStringLiteral("공유콜"));
    if (shared == QLatin1String("Y"))
        return;
    SelectFailed = 0;
    sg_counsel->setEnabled(false);
    try {
        proc_Order_Set(index.row());
        pm_EditClick();
    } catch (const std::exception&) {
    }
    sg_counsel->setEnabled(true);
}
