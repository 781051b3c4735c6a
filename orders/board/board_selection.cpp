// The board's selected order (the row click and its record), the layout by the user's kind
// and the Excel downloads of the grid.
#include "orders/board/tfrm_jon03.h"

#include "core/grid/grid_export.h"
#include "core/grid/grid_model_export.h"
#include "core/session/message_box.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_status_panel.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <exception>

namespace {

constexpr int kBoardPopupRight = 20106;

// The columns a store user's board never shows.
const char* const kStoreHiddenColumns[] = {"발주지사명", "발주가맹점명", "대행점코드", "상품상태",
                                           "수행지사명", "수행가맹점명", "접수번호", "상담원",
                                           "출발지",     "가맹점전화",   "복수콜수"};

// The board's grid as the user sees it: columns in the header's order, hidden ones hidden.
class BoardViewExport : public GridModelExport {
public:
    BoardViewExport(const BoardModel& model, const QHeaderView& header)
        : GridModelExport(model, GridViewKind::DBTable), header_(header) {}

    GridExportColumn column(int index) const override {
        const int logical = header_.logicalIndex(index);
        GridExportColumn c = GridModelExport::column(logical);
        c.visible = !header_.isSectionHidden(logical);
        c.width = header_.sectionSize(logical);
        return c;
    }
    QString cellText(int record, int column) const override {
        return GridModelExport::cellText(record, header_.logicalIndex(column));
    }

private:
    const QHeaderView& header_;
};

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
        fillOrderInfo(*boardModel, row, g_UserInfo.UserId, g_OrderInfo);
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
        const QString shared =
            boardModel->value(boardModel->recordOfRow(index.row()), BoardModel::field(QStringLiteral("공유콜")));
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
    const QString orderNo =
        boardModel->value(boardModel->recordOfRow(current.row()), BoardModel::field(QStringLiteral("접수번호")));
    if (!orderNo.isEmpty())
        actions_->proc_PrintReceipt(orderNo);
}

bool Tfrm_JON03::clickDispatchOn() const {
    const RiderStatusPanel* panel = RiderStatusPanel::current();
    return panel && panel->chkDeliveryUse->isChecked();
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
    const int record = boardModel->visibleIndexOf(orderNo);
    const int row = record < 0 ? -1 : boardModel->rowOfRecord(record);
    if (row < 0)
        return values;
    proc_Order_Set(row);
    const QStringList& names = BoardModel::fieldNames();
    for (int column = 0; column < names.size(); ++column)
        values.insert(names.at(column), boardModel->value(record, column));
    return values;
}

void Tfrm_JON03::exportBoard(const QString& fileName) {
    const BoardViewExport view(*boardModel, *sg_counsel->horizontalHeader());
    try {
        SaveGridAsXls(fileName, view, reinterpret_cast<quintptr>(window()));
    } catch (const GridExportError& e) {
        ShowMessageBox(e.message(), kBoxError);
    }
}

void Tfrm_JON03::ButtonOrderListExcelSaveClick() { exportBoard(QStringLiteral("접수현황리스트.xls")); }

void Tfrm_JON03::pm_ExcelClick() { exportBoard(QStringLiteral("접수현황.xls")); }

void Tfrm_JON03::proc_UserTypeLayout() {
    proc_StoreColumnsHide();
    proc_BoardPanelsLayout();
}

void Tfrm_JON03::proc_StoreColumnsHide() {
    if (!g_UserInfo.storeUser())
        return;
    QHeaderView* header = sg_counsel->horizontalHeader();
    const QSignalBlocker quiet(header);
    for (const char* name : kStoreHiddenColumns)
        header->setSectionHidden(BoardModel::field(QString::fromUtf8(name)), true);
}

void Tfrm_JON03::proc_BoardPanelsLayout() {
    const bool store = g_UserInfo.storeUser();
    filterBar->layoutForUser(store);
    pnlColorSet->move(cxBtnColorSet->mapTo(this, QPoint(0, 0)).x(), pnlTop1->y() + pnlTop1->height() + 2);
}
