#pragma once
// The goods of one order save as the connection has sent them so far, with what of the save
// waits for them: a new order that no board shows until its save ends, or an update that lands
// with them.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct PendingGoods {
    bool clearFirst = false;   // the save began with clearing the order's goods
    QList<QStringList> lines;  // the goods-line values, in the order they came
    bool newOrder = false;     // the order was taken on this connection and waits for its goods
    // The update's values, written with the goods; empty for a new order or goods alone.
    QHash<QString, QString> update;
    int updates = 0;           // update calls of the save
    // The status a new order takes with its goods, or the one the updated order was loaded at.
    QString status;
    // A goods call of the new order was refused: it waits for its goods to come again.
    bool refused = false;
};
