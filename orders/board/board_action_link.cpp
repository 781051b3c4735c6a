/*
 * Answers the order actions' questions from the live board and passes their requests on to its
 * timer, grid and order tabs. It keeps only a reference, so the board must outlive it, and each
 * answer reflects the board at the moment of the call.
 */
#include "orders/board/board_action_link.h"

#include "core/session/hosts.h"
#include "orders/board/board_model.h"
#include "orders/board/board_refresh.h"
#include "orders/board/order_info.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon15.h"
#include "orders/reception/tfrm_jon01.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

bool BoardActionLink::hasRows() { return board_.func_BoardHasRows(); }

int BoardActionLink::focusedRow() const { return board_.sg_counsel->focusedRow(); }

QString BoardActionLink::focusedValue(const QString& column) const {
    return board_.boardModel->cell(board_.sg_counsel->focusedRow(), column);
}

void BoardActionLink::stopCountdown() { board_.refresh().tmr_dis->stop(); }

void BoardActionLink::refresh() { board_.rb_SearchClick(); }

void BoardActionLink::closeActiveOrderTab() {
    if (TfrmJON01* window = board_.orderTabs().current())
        window->btnCmdExitClick();
}

bool BoardActionLink::clickDispatchOn() const { return board_.clickDispatchOn(); }

// The leading :: reaches the free function; without it this method would call itself.
bool BoardActionLink::cancelDialogRefuses() { return ::cancelDialogRefuses(); }

QWidget* BoardActionLink::dialogOwner() { return &board_; }

int BoardActionLink::ratingTop() const {
    const MainWindowHost* main = host<MainWindowHost>();
    const QTableView* grid = board_.sg_counsel;
    // With a header of 30, a tool bar of 40, a panel of 50 and rows of 20, the top is 30 + 40 + 50
    // + 40 + 25 = 185. Without a main window the tool bar counts as 0.
    return grid->horizontalHeader()->height() + (main ? main->toolBarHeight() : 0) + board_.pnlTop1->height() +
           2 * grid->verticalHeader()->defaultSectionSize() + 25;
}

void BoardActionLink::afterCancel(bool modelNewOrder) {
    board_.refresh().tmr_dis->stop();
    QTableView* grid = board_.sg_counsel;
    // The grid takes no input while the new order is set up, so the selection that order is
    // modelled on can't be changed by a click.
    grid->setEnabled(false);
    if (modelNewOrder && board_.func_BoardHasRows()) {
        const TORDERINFO& order = board_.selectedOrderInfo();
        const QModelIndex current = grid->currentIndex();
        board_.AcceptFromCreate(order.OrderNo, order.ServiceKind.trimmed().toInt(), QStringLiteral("추가접수"),
                                current.isValid() ? current.row() : -1, true);
    }
    grid->setEnabled(true);
}
