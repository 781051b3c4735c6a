#pragma once
// The cash ledger of branches and stores: every movement of a unit's cash with the balance
// after it, numbered in the order of time. The last balance of a unit is its cash balance;
// whatever moves cash writes a movement here through addCashMovement.
#include "demo/server/db.h"

#include <QDateTime>
#include <QString>

struct CashMovement {
    QString unitKind;   // "BR" or "ST"
    QString hdCode, brCode, stCode;
    QDateTime at;       // Korea time
    QString item;       // the caption the ledger detail shows
    QString category;   // the settlement grids' column (see settlement_handlers.cpp)
    qint64 amount = 0;  // signed
    QString memo, orderNo, handler;
};

// The unit's balance now: its last movement's balance after, 0 before any movement.
qint64 cashBalance(Db& db, const QString& unitKind, const QString& code);
// Appends a movement and keeps the unit's cash column in step; the balance after it.
qint64 addCashMovement(Db& db, const CashMovement& m);

// Numbers the cash ledger's lines and the riders' again in the order of their times, each
// unit's balances following its lines in that order to its cash, after the seeds moved under
// lines written since.
void keepLedgersInTimeOrder(Db& db);
