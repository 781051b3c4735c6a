#pragma once
// The board as the site of its order tabs: the tab bar, the stack the windows dock in, the
// order panels, 접수 and 검색, and the board's routines a tab starts.
#include "orders/board/order_tabs.h"

class Tfrm_JON03;

class OrderTabsLink : public OrderTabsSite {
public:
    explicit OrderTabsLink(Tfrm_JON03& board) : board_(board) {}

    QWidget& board() override;
    QTabBar& tabBar() override;
    QStackedWidget& windowStack() override;
    QWidget& tabPanel() override;
    QWidget& orderPanel() override;
    QAbstractButton& acceptButton() override;
    QWidget& searchButton() override;
    void resumeTimedRefresh() override;
    void listOkDongDetail() override;
    void loadStoreGoods() override;

private:
    Tfrm_JON03& board_;
};
