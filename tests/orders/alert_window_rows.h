#pragma once
// What the alert window lists, read as a test reads it.
#include "orders/board/alert_rows.h"
#include "orders/board/tfrm_prt.h"

#include <QStringList>

// 접수번호 of the rows, top to bottom.
inline QStringList listedOrders(const Tfrm_PRT& window) {
    QStringList orders;
    for (int row = 0; row < window.AdvStringGrid1->rowCount(); ++row)
        orders.append(window.cellText(row, kAlertOrderNo));
    return orders;
}
