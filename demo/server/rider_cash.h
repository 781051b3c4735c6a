#pragma once
// The riders' cash ledger and the cash balances of branches and stores: one row per movement
// of a rider's cash, written together with riders.cash so that the ledger's last balance is
// always the rider's cash.
#include "demo/server/db.h"

#include <QString>

// Kinds of movement, as the cash list asks for them.
inline const QString kCashDeduction = QStringLiteral("1");   // 기사캐쉬자동차감
inline const QString kCashDelivery = QStringLiteral("2");    // 배달대행
inline const QString kCashService = QStringLiteral("3");     // 봉사료
inline const QString kCashQuick = QStringLiteral("4");       // 퀵대행
inline const QString kCashMove = QStringLiteral("5");        // 입출금

// The item text of a movement: the kind's name, deposits and withdrawals by their sign.
QString cashItemText(const QString& kind, qint64 amount);

struct LedgerRow {
    QString riderCode;
    QString kind;
    qint64 amount = 0;
    qint64 balance = 0;
    QString memo;
    QString orderNo;
    QString handler;   // the user id
    QString at;        // "yyyy-MM-dd HH:mm:ss"
};
void appendLedgerRow(Db& db, const LedgerRow& row, bool seeded = false);

// Adds amount (negative to take off) to the rider's cash and writes the ledger row; the new
// balance. The caller has checked the rider and the bounds, inside its transaction.
qint64 moveRiderCash(Db& db, const QString& riderCode, qint64 amount, const LedgerRow& what);

// The branch and store cash balances, and the branch's charge.
qint64 branchCash(Db& db, const QString& brCode);
qint64 storeCash(Db& db, const QString& stCode);
// A branch's or a store's share of a rider-side movement, written to the settlement cash
// ledger (which keeps the unit's cash) with the movement's time, order, handler and memo.
void addBranchCash(Db& db, const QString& brCode, qint64 amount, const LedgerRow& what);
void addStoreCash(Db& db, const QString& stCode, qint64 amount, const LedgerRow& what);
// What a deposit may still put on the branch's riders: its charge less their cash together.
qint64 branchChargeRoom(Db& db, const QString& brCode);
