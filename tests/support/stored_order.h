#pragma once
// An order as the demo server stores it, column by column, with its goods lines: what a test
// compares against what the window showed or against another road's order. The columns the
// caller names (those the server or the edit sets for each order alone) are left out.
#include "demo/server/db.h"

#include <QMap>
#include <QStringList>

// Every column by "order.<column>" and "goods<line>.<column>".
using StoredOrder = QMap<QString, QString>;

inline StoredOrder storedOrder(Db& db, const QString& orderNo, const QStringList& leftOut) {
    StoredOrder out;
    for (const auto& [table, label] : {std::pair{"orders", "order"}, std::pair{"order_goods", "goods"}}) {
        QStringList columns;
        for (const QStringList& c :
             db.query(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(table))))
            if (!leftOut.contains(c.at(0)))
                columns.append(c.at(0));
        const DbRows rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE order_no = ? ORDER BY rowid")
                                         .arg(columns.join(QLatin1Char(',')), QLatin1String(table)),
                                     {orderNo});
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QString line = QLatin1String(table) == QLatin1String("orders") ? QString() : QString::number(r);
                out[QLatin1String(label) + line + QLatin1Char('.') + columns.at(c)] = rows.at(r).value(c);
            }
    }
    return out;
}

// The columns that differ, one a line, as "column: before -> after"; empty when none does.
inline QString storedDifferences(const StoredOrder& before, const StoredOrder& after) {
    QStringList out;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!after.contains(it.key()))
            out.append(it.key() + QStringLiteral(" gone"));
        else if (after.value(it.key()) != it.value())
            out.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key()));
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (!before.contains(it.key()))
            out.append(it.key() + QStringLiteral(" new"));
    return out.join(QLatin1Char('\n'));
}

// The order numbers stored after the row given (rowid), in order.
inline QStringList ordersStoredAfter(Db& db, qint64 row) {
    QStringList out;
    for (const QStringList& r :
         db.query(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ? ORDER BY rowid"), {QString::number(row)}))
        out.append(r.at(0));
    return out;
}

inline qint64 lastStoredRow(Db& db) {
    return db.scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).toLongLong();
}
