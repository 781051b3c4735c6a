#include "demo/server/rider_cash.h"

QString cashItemText(const QString& kind, qint64 amount) {
    if (kind == kCashDeduction)
        return QStringLiteral("기사캐쉬자동차감");
    if (kind == kCashDelivery)
        return QStringLiteral("배달대행");
    if (kind == kCashService)
        return QStringLiteral("봉사료");
    if (kind == kCashQuick)
        return QStringLiteral("퀵대행");
    return amount < 0 ? QStringLiteral("출금") : QStringLiteral("입금");
}

void appendLedgerRow(Db& db, const LedgerRow& row, bool seeded) {
    db.run(QStringLiteral("INSERT INTO rider_cash_ledger(at, rider_code, kind, item, amount, balance, memo, br_code, "
                          "order_no, handler, seeded) SELECT ?, rider_code, ?, ?, ?, ?, ?, br_code, ?, ?, ? FROM riders "
                          "WHERE rider_code = ?"),
           {row.at, row.kind, cashItemText(row.kind, row.amount), QString::number(row.amount),
            QString::number(row.balance), row.memo, row.orderNo, row.handler, seeded ? QStringLiteral("1") : QStringLiteral("0"),
            row.riderCode});
}

qint64 moveRiderCash(Db& db, const QString& riderCode, qint64 amount, const LedgerRow& what) {
    db.run(QStringLiteral("UPDATE riders SET cash = cash + ? WHERE rider_code = ?"), {QString::number(amount), riderCode});
    LedgerRow row = what;
    row.riderCode = riderCode;
    row.amount = amount;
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

void addBranchCash(Db& db, const QString& brCode, qint64 amount) {
    db.run(QStringLiteral("UPDATE branches SET cash = CAST(CAST(cash AS INTEGER) + ? AS TEXT) WHERE br_code = ?"),
           {QString::number(amount), brCode});
}

void addStoreCash(Db& db, const QString& stCode, qint64 amount) {
    db.run(QStringLiteral("UPDATE stores SET cash = CAST(CAST(cash AS INTEGER) + ? AS TEXT) WHERE st_code = ?"),
           {QString::number(amount), stCode});
}

qint64 branchChargeRoom(Db& db, const QString& brCode) {
    return db.scalar(QStringLiteral("SELECT charge - (SELECT IFNULL(SUM(cash), 0) FROM riders r WHERE r.br_code = "
                                    "b.br_code) FROM branches b WHERE b.br_code = ?"),
                     {brCode})
        .toLongLong();
}
