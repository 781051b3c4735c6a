#pragma once
// The commissions a completed order takes from its rider's cash, by the rider's commission
// groups: the delivery-fee group's band that holds the order's delivery fee (퀵대행 for quick
// service, 배달대행 else) and the service-fee group's band that holds its service fee. A band's
// fixed amount and its percent of the fee both count; a fee of 0 takes nothing, and no band
// that holds the fee takes nothing. The rider profit report reads these ledger rows.
#include "demo/server/db.h"

#include <QString>

// The commission a rule group takes on a fee, as a positive number of won.
qint64 groupCommission(Db& db, const QString& groupNo, qint64 fee);

// Brings the rider ledger's commission rows of the order to what its present state implies: a
// completion posts them, leaving completion takes them back, and a completed order whose fee
// or rider changed posts the difference. A completed order whose fees and rider stand as they
// were posts nothing, whatever its groups' rules became since. Inside the caller's transaction,
// after its write of the order.
void settleRiderCommission(Db& db, const QString& orderNo, const QString& handler);

// Both ledgers of the order, after a write of it: its stores' and branches' cash lines
// (settleOrderCash) and its rider's commissions.
void settleOrderLedgers(Db& db, const QString& orderNo, const QString& handler);
