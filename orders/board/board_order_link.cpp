#include "orders/board/board_order_link.h"

#include "core/ui/rider_card.h"
#include "core/ui/window_registry.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_model.h"
#include "orders/board/board_refresh.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_board.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int kOrderNoSearch = 1;         // cb_Search's 접수번호
constexpr int kRiderTelephoneSearch = 2;  // cb_Search's "기사연락처"

QString digits(const QString& number) { return QString(number).remove(QLatin1Char('-')); }

} // namespace

OrderBoardHost::SelectedOrder BoardOrderLink::selectedOrder() const {
    const TORDERINFO& order = board_.selectedOrderInfo();
    return {order.OrderNo, order.Status, order.FirstOrderTime};
}

void BoardOrderLink::changeOrderStatus(const QString& orderNo, const QString& newStatus,
                                       const QString& currentStatus, int notify) {
    board_.actions().proc_ChangeStatus(orderNo, newStatus, currentStatus, notify);
}

void BoardOrderLink::showRiderPickFor(QWidget* orderWindow) {
    if (frm_COM01)
        frm_COM01->openFor(qobject_cast<TfrmJON01*>(orderWindow));
}

void BoardOrderLink::refreshBoard() { board_.rb_SearchClick(); }

void BoardOrderLink::takeKeysOn(const QString& orderNo) {
    BoardView* list = board_.sg_counsel;
    const BoardModel& model = *board_.boardModel;
    int row = orderNo.isEmpty() ? -1 : model.rowOfOrder(orderNo);
    // The order just stored belongs in the list the desk goes on from: a search text left by an
    // earlier ring or search hides it, and goes.
    BoardFilterBar& filter = *board_.filterBar;
    if (row < 0 && !orderNo.isEmpty() && filter.narrowedByText()) {
        filter.advEdtPart01Enter();
        board_.rb_SearchClick();
        row = model.rowOfOrder(orderNo);
    }
    if (row >= 0) {
        const QHeaderView* header = list->horizontalHeader();
        int column = list->currentIndex().column();
        for (int visual = 0; column < 0 && visual < header->count(); ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                column = header->logicalIndex(visual);
        list->setCurrentIndex(model.index(row, column));
        list->scrollTo(list->currentIndex());
    }
    // Asked of the window manager only when another window has the keys: a request it carries
    // out later would take them from a window the desk turned to meanwhile.
    if (!list->isActiveWindow())
        list->activateWindow();
    list->setFocus(Qt::OtherFocusReason);
}

void BoardOrderLink::resumeTimedRefresh() { board_.refresh().resume(); }

void BoardOrderLink::searchTodayByOrderNo(const QString& orderNo) {
    board_.filterBar->pop_dateClick(0);
    board_.filterBar->setConditionSearch(kOrderNoSearch, QString(orderNo).remove(QLatin1Char('-')));
    board_.rb_SearchClick();
}

QHash<QString, QString> BoardOrderLink::selectOrderRow(const QString& orderNo) {
    QHash<QString, QString> values;
    const BoardModel& model = *board_.boardModel;
    const int row = model.rowOfOrder(orderNo);
    if (row < 0)
        return values;
    board_.proc_Order_Set(row);
    // The selection may have dispatched the order and refreshed the board: read it where it
    // is shown now.
    const int shown = model.rowOfOrder(orderNo);
    for (const QString& name : BoardModel::fieldNames())
        values.insert(name, model.cell(shown, name));
    return values;
}

void BoardOrderLink::dispatchSelectedOrderTo(const QString& riderCode) {
    // Only an accepted or re-dispatched order that is no order agency call waits for a rider.
    const TORDERINFO& order = board_.selectedOrderInfo();
    const QString status = order.Status.trimmed();
    bool kindIsNumber = false;
    const int kind = order.ServiceKind.trimmed().toInt(&kindIsNumber);
    if ((status != QLatin1String("1") && status != QLatin1String("6")) || (kindIsNumber ? kind : 1) == 1)
        return;
    board_.actions().DispatchRiderNo = riderCode;
    board_.proc_DispatchWorker(status.toInt());
}

bool BoardOrderLink::showCallingRider(const QString& telephone) {
    const int line = g_RiderCache.lineOfTelephone(digits(telephone));
    if (line < 0)
        return false;
    showRiderCard(g_RiderCache.text(line, u"riderCode"), digits(telephone));
    return true;
}

void BoardOrderLink::showRiderCard(const QString& riderCode, const QString& telephone) {
    QWidget* frame = board_.window();
    QWidget* card = featureWindow(QStringLiteral("Tfrm_WOR17"));
    if (!card)
        card = createFeatureWindow(QStringLiteral("Tfrm_WOR17"), frame);
    if (auto* rider = dynamic_cast<RiderCard*>(card)) {
        rider->setRiderCode(riderCode);
        rider->proc_WorkerInfoLoad();
        rider->proc_WorkerOrderLoad();
        // Just under the board grid's header and first two rows, on the main window's left.
        const QTableView* grid = board_.sg_counsel;
        const int top = grid->mapTo(frame, QPoint(0, 0)).y() + grid->horizontalHeader()->height() +
                        2 * grid->verticalHeader()->defaultSectionSize() + 25;
        card->move(frame->mapToGlobal(QPoint(38, top)));
        card->show();
    }
    board_.filterBar->setConditionSearch(kRiderTelephoneSearch, telephone);
    board_.rb_SearchClick();
}
