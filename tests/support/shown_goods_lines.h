#pragma once
// The goods lines an order window's grid shows, as a test compares them with the lines stored.
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"

#include <QStringList>
#include <QTableWidget>

// One line a row, as "name unit price x quantity @store code", the numbers without separators.
inline QStringList shownGoodsLines(TfrmJON01* window) {
    QStringList lines;
    const QTableWidget* grid = window->pnlGoods->cxGrid2;
    const auto cell = [grid](int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->data(Qt::EditRole).toString().remove(QLatin1Char(',')) : QString();
    };
    for (int row = 0; row < grid->rowCount(); ++row)
        lines.append(QStringLiteral("%1 %2x%3 @%4")
                         .arg(cell(row, kGoodsName))
                         .arg(cell(row, kGoodsUnitPrice).toDouble())
                         .arg(cell(row, kGoodsQuantity).toDouble())
                         .arg(cell(row, kGoodsStoreCode)));
    return lines;
}
