// The ledgers in the order of time after the seeds moved under the lines written since: a start
// on a new day moves the seeded lines (and the lines of the seeded orders) into it, while a
// desk's SMS, withdrawal or completion of its own order stays where it happened. Each ledger's
// balances run in the order the windows read it, so every day's closing balance follows from
// the day before.
#include "demo/server/settlement_ledger.h"

#include <QHash>

namespace {

// Whether a line comes after one of a later time in the order its table is numbered in.
bool outOfTimeOrder(Db& db, const QString& table, const QString& unit) {
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM (SELECT at, MAX(at) OVER (PARTITION BY %2 ORDER BY "
                                    "seq ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS before FROM %1) "
                                    "WHERE at < before)")
                         .arg(table, unit)) == QLatin1String("1");
}

// Each unit's balance before its first line: its cash now, less all its lines. The cash is
// what the last line leaves, whatever order the balances before it were written in.
QHash<QString, qint64> openingBalances(Db& db, const QString& sql) {
    QHash<QString, qint64> opening;
    for (const QStringList& r : db.query(sql))
        opening.insert(r.at(0), r.at(1).toLongLong());
    return opening;
}

// The balances from the openings on, line after line.
void rebalance(Db& db, const QString& table, const QString& unit, QHash<QString, qint64> running) {
    for (const QStringList& r :
         db.query(QStringLiteral("SELECT seq, %2, amount, balance FROM %1 ORDER BY seq").arg(table, unit))) {
        qint64& balance = running[r.at(1)];
        balance += r.at(2).toLongLong();
        if (balance != r.at(3).toLongLong())
            db.run(QStringLiteral("UPDATE %1 SET balance = ? WHERE seq = ?").arg(table),
                   {QString::number(balance), r.at(0)});
    }
}

// The k-th line in the order of time takes the k-th number the ledger holds, so the numbers
// stay the ones handed out and the next line is numbered after them all; a withdrawal keeps its
// line.
void renumberInTimeOrder(Db& db, const QString& table) {
    db.exec(QStringLiteral(
                "CREATE TEMP TABLE ledger_renumber(old INTEGER PRIMARY KEY, new INTEGER NOT NULL);"
                "INSERT INTO ledger_renumber SELECT t.seq, s.seq FROM (SELECT seq, ROW_NUMBER() OVER (ORDER BY at, seq) "
                "AS r FROM %1) t JOIN (SELECT seq, ROW_NUMBER() OVER (ORDER BY seq) AS r FROM %1) s ON s.r = t.r;"
                "DELETE FROM ledger_renumber WHERE old = new;"
                "UPDATE %1 SET seq = -(SELECT new FROM ledger_renumber WHERE old = %1.seq) "
                "WHERE seq IN (SELECT old FROM ledger_renumber);"
                "UPDATE %1 SET seq = -seq WHERE seq < 0;")
                .arg(table));
    if (table == QLatin1String("cash_ledger"))
        db.exec(QStringLiteral("UPDATE cash_withdrawals SET ledger_seq = (SELECT new FROM ledger_renumber WHERE old = "
                               "ledger_seq) WHERE ledger_seq IN (SELECT old FROM ledger_renumber)"));
    db.exec(QStringLiteral("DROP TABLE ledger_renumber"));
}

// unit: the SQL of a line's unit; openings: each unit and its balance before its first line.
void keepInTimeOrder(Db& db, const QString& table, const QString& unit, const QString& openings) {
    if (!outOfTimeOrder(db, table, unit))
        return;
    const QHash<QString, qint64> opening = openingBalances(db, openings);
    renumberInTimeOrder(db, table);
    rebalance(db, table, unit, opening);
}

} // namespace

void keepLedgersInTimeOrder(Db& db) {
    keepInTimeOrder(db, QStringLiteral("cash_ledger"),
                    QStringLiteral("unit_kind || '|' || CASE unit_kind WHEN 'BR' THEN br_code ELSE st_code END"),
                    QStringLiteral("SELECT 'BR|' || b.br_code, CAST(b.cash AS INTEGER) - IFNULL((SELECT SUM(l.amount) "
                                   "FROM cash_ledger l WHERE l.br_code = b.br_code AND l.unit_kind = 'BR'), 0) FROM "
                                   "branches b UNION ALL SELECT 'ST|' || s.st_code, CAST(s.cash AS INTEGER) - "
                                   "IFNULL((SELECT SUM(l.amount) FROM cash_ledger l WHERE l.st_code = s.st_code AND "
                                   "l.unit_kind = 'ST'), 0) FROM stores s"));
    keepInTimeOrder(db, QStringLiteral("rider_cash_ledger"), QStringLiteral("rider_code"),
                    QStringLiteral("SELECT r.rider_code, r.cash - IFNULL((SELECT SUM(l.amount) FROM rider_cash_ledger l "
                                   "WHERE l.rider_code = r.rider_code), 0) FROM riders r"));
}
