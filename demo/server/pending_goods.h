#pragma once
// The goods of one order save as the connection has sent them so far.
#include <QList>
#include <QStringList>

struct PendingGoods {
    int expected = 0;          // lines the save announced through its goods summary
    bool clearFirst = false;   // the save began with clearing the order's goods
    QList<QStringList> lines;  // the goods-line values, in the order they came
};
