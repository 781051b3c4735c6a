#pragma once
// The goods of one order save as the connection has sent them so far, with what of the save
// waits for them: a new order that no board shows until they are all there, or an update that
// lands with them.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct PendingGoods {
    // The goods summary of each save call: an update sent once per store group announces each
    // group's lines.
    QStringList announced;
    bool clearFirst = false;   // the save began with clearing the order's goods
    QList<QStringList> lines;  // the goods-line values, in the order they came
    bool newOrder = false;     // the order was taken on this connection and waits for its goods
    // The update's values, written with the goods; empty for a new order or goods alone.
    QHash<QString, QString> update;
    int updates = 0;           // update calls of the save
    // The status a new order takes with its goods, or the one the updated order was loaded at.
    QString status;
};
