#pragma once
// The board as the host of what other windows ask about its orders: the order windows (the
// selected order, a status change, the rider pick, the refresh), a rider's order list (an
// order looked up), the slip printer (an order's row selected) and the rider status panel (a
// rider clicked for the selected order, a rider's card). Registered while the board lives.
#include "core/session/hosts.h"
#include "core/ui/board_order_search_host.h"
#include "core/ui/order_board_host.h"
#include "core/ui/rider_panel_host.h"

class Tfrm_JON03;

class BoardOrderLink : public OrderBoardHost,
                       public BoardOrderSearchHost,
                       public BoardOrderRowHost,
                       public RiderPanelBoardHost {
public:
    explicit BoardOrderLink(Tfrm_JON03& board) : board_(board) {}

    SelectedOrder selectedOrder() const override;
    void changeOrderStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                           int notify) override;
    void showRiderPickFor(QWidget* orderWindow) override;
    void refreshBoard() override;
    void takeKeysOn(const QString& orderNo) override;
    void resumeTimedRefresh() override;

    void searchTodayByOrderNo(const QString& orderNo) override;

    // The slip printer's row: selected as the receipt entry selects it.
    QHash<QString, QString> selectOrderRow(const QString& orderNo) override;

    void dispatchSelectedOrderTo(const QString& riderCode) override;
    // The rider card beside the board, and the board searched by 기사연락처.
    void showRiderCard(const QString& riderCode, const QString& telephone) override;
    // A call from a rider's telephone (g_RiderCache): the rider's card and the board searched
    // by that telephone; false when the number is no rider's.
    bool showCallingRider(const QString& telephone);

private:
    Tfrm_JON03& board_;
    HostRegistration<OrderBoardHost> orderBoardHost_{this};
    HostRegistration<BoardOrderSearchHost> orderSearchHost_{this};
    HostRegistration<BoardOrderRowHost> orderRowHost_{this};
    HostRegistration<RiderPanelBoardHost> riderPanelHost_{this};
};
