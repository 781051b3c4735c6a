/*
 * Moves cash for riders, branches and stores and leaves a ledger trail for each movement. A
 * rider's movement changes riders.cash here, reads the new balance back and records it in
 * rider_cash_ledger. A branch's or store's movement is only turned into a CashMovement and handed
 * to addCashMovement, with no balance written here. No function opens a transaction, so the
 * caller's must span the several statements.
 */
#include "demo/server/rider_cash.h"

#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"

QString cashItemText(const QString& kind, qint64 amount) {
    if (kind == kCashDeduction)
        return QStringLiteral("기사캐쉬자동차감");
    if (kind == kCashDelivery)
        return QStringLiteral("배달대행");
    if (kind == kCashService)
        return QStringLiteral("봉사료");
    if (kind == kCashQuick)
        return QStringLiteral("퀵대행");
    // Any other kind is named by its sign alone; an amount of 0 counts as a deposit.
    return amount < 0 ? QStringLiteral("출금") : QStringLiteral("입금");
}

// The row is selected from riders, so br_code is the rider's branch at this moment, and an unknown
// rider code inserts nothing. The amount and balance are stored as given.
void appendLedgerRow(Db& db, const LedgerRow& row, bool seeded) {
    db.run(QStringLiteral("INSERT INTO rider_cash_ledger(at, rider_code, kind, item, amount, balance, memo, br_code, "
                          "order_no, handler, seeded) SELECT ?, rider_code, ?, ?, ?, ?, ?, br_code, ?, ?, ? FROM riders "
                          "WHERE rider_code = ?"),
           {row.at, row.kind, cashItemText(row.kind, row.amount), QString::number(row.amount),
            QString::number(row.balance), row.memo, row.orderNo, row.handler, seeded ? QStringLiteral("1") : QStringLiteral("0"),
            row.riderCode});
}

// The rider code, amount and balance in `what` are overwritten. With cash at 5000 and an amount of
// -300, the row carries -300 and 4700.
qint64 moveRiderCash(Db& db, const QString& riderCode, qint64 amount, const LedgerRow& what) {
    db.run(QStringLiteral("UPDATE riders SET cash = cash + ? WHERE rider_code = ?"), {QString::number(amount), riderCode});
    LedgerRow row = what;
    row.riderCode = riderCode;
    row.amount = amount;
    // Read after the update, so the row holds the balance that includes this movement.
    row.balance = db.scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = ?"), {riderCode}).toLongLong();
    appendLedgerRow(db, row);
    return row.balance;
}

qint64 branchCash(Db& db, const QString& brCode) {
    return db.scalar(QStringLiteral("SELECT CAST(cash AS INTEGER) FROM branches WHERE br_code = ?"), {brCode}).toLongLong();
}

qint64 storeCash(Db& db, const QString& stCode) {
    return db.scalar(QStringLiteral("SELECT CAST(cash AS INTEGER) FROM stores WHERE st_code = ?"), {stCode}).toLongLong();
}

namespace {

void addUnitCash(Db& db, const QString& unitKind, const QString& sql, const QString& code, qint64 amount,
                 const LedgerRow& what) {
    // An unknown code leaves both unit codes empty, and the movement is still passed on.
    const QStringList unit = db.query(sql, {code}).value(0);   // hd_code, br_code
    CashMovement m{unitKind,
                   unit.value(0),
                   unit.value(1),
                   unitKind == QLatin1String("ST") ? code : QString(),
                   QDateTime::fromString(what.at, kServerStampFormat),
                   what.memo.isEmpty() ? cashItemText(what.kind, amount) : what.memo,
                   QStringLiteral("other"),
                   amount,
                   what.memo,
                   what.orderNo,
                   what.handler};
    addCashMovement(db, m);
}

} // namespace

void addBranchCash(Db& db, const QString& brCode, qint64 amount, const LedgerRow& what) {
    addUnitCash(db, QStringLiteral("BR"), QStringLiteral("SELECT hd_code, br_code FROM branches WHERE br_code = ?"),
                brCode, amount, what);
}

void addStoreCash(Db& db, const QString& stCode, qint64 amount, const LedgerRow& what) {
    addUnitCash(db, QStringLiteral("ST"), QStringLiteral("SELECT hd_code, br_code FROM stores WHERE st_code = ?"),
                stCode, amount, what);
}

// IFNULL makes a branch without riders keep its whole charge as room. A charge of 100000 with
// riders at 30000 and 20000 leaves 50000; the result is negative once the riders hold more than
// the charge.
qint64 branchChargeRoom(Db& db, const QString& brCode) {
    return db.scalar(QStringLiteral("SELECT charge - (SELECT IFNULL(SUM(cash), 0) FROM riders r WHERE r.br_code = "
                                    "b.br_code) FROM branches b WHERE b.br_code = ?"),
                     {brCode})
        .toLongLong();
}
