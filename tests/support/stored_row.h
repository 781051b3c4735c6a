#pragma once
// A row of the demo server's database, column by column, read before a save and again after
// it: what a test compares to see that the save changed only what the user typed.
#include "demo/server/db.h"
#include "tests/support/stored_order.h"

#include <QMap>
#include <QStringList>

// Every column of the row `select` finds for `values`, by name; empty when there is none.
using StoredRow = QMap<QString, QString>;

inline StoredRow storedRow(Db& db, const QString& select, const QStringList& values) {
    const QStringList names = db.columnNames(select);
    const QStringList row = db.query(select, values).value(0);
    StoredRow out;
    for (qsizetype c = 0; c < row.size(); ++c)
        out.insert(names.value(c), row.at(c));
    return out;
}

// How after differs from before with the typed columns put in, one column a line ("column:
// expected -> stored", or gone, or new); empty when the save changed nothing else and stored
// every typed value as typed.
inline QString changedBesidesTyped(const StoredRow& before, const StoredRow& after, const StoredRow& typed) {
    StoredRow expected = before;
    for (auto it = typed.constBegin(); it != typed.constEnd(); ++it)
        expected.insert(it.key(), it.value());
    return storedDifferences(expected, after);
}
