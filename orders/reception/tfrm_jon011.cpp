#include "orders/reception/tfrm_jon011.h"

#include "core/ui/order_board_host.h"

#include <QPushButton>

TfrmJON011::TfrmJON011(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    connect(btnClose, &QPushButton::clicked, this, &TfrmJON011::btnCloseClick);
}

void TfrmJON011::btnCloseClick() {
    const QString caption = windowTitle();
    OrderBoardHost* board = host<OrderBoardHost>();
    if (caption.isEmpty() || !board || !board->hasOrderTab(caption))
        setWindowTitle(QString());
    hide();
    if (board)
        board->markCustomerPopup(caption, false);
}
