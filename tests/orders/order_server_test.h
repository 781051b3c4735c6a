#pragma once
// A test of the demo server's order saves on bare links, with the saved order read back from
// the database beside it.
#include "tests/demo/demo_server_test.h"

#include <QStringList>

class OrderServerTest : public DemoServerTest {
protected:
    // The names of the order's goods lines, in their order.
    QStringList goodsNames(const QString& orderNo) {
        QStringList names;
        for (const QStringList& row : dbRows(
                 QStringLiteral("SELECT goods_name FROM order_goods WHERE order_no = ? ORDER BY line_no"), {orderNo}))
            names.append(row.value(0));
        return names;
    }
};
