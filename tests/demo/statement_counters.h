#pragma once
// What a connection's statements have cost so far, from SQLite's own counters (sqlite_stmt): a
// handler's cost read as work done rather than as time, so it holds on a loaded machine.
#include "demo/server/db.h"

#include <QString>

struct StatementWork {
    qint64 fullScanSteps = 0;   // rows stepped through while reading a whole table or index
    qint64 sorts = 0;
    qint64 steps = 0;           // virtual-machine steps
};

// Summed over the connection's kept statements whose text names `table`.
inline StatementWork statementWork(Db& db, const QString& table) {
    StatementWork w;
    for (const QStringList& r : db.query(QStringLiteral("SELECT nscan, nsort, nstep FROM sqlite_stmt WHERE "
                                                        "instr(sql, ?) > 0 AND instr(sql, 'sqlite_stmt') = 0"),
                                         {table})) {
        w.fullScanSteps += r.value(0).toLongLong();
        w.sorts += r.value(1).toLongLong();
        w.steps += r.value(2).toLongLong();
    }
    return w;
}
