// The riders' cash ledger: every movement of a rider's cash with the balance after it, kept
// together with riders.cash. The seeds cover the last forty business days of the normal
// riders: the commissions of their completed orders (the seeded orders' own on the last two
// days), daily automatic deductions and now and then a deposit or a withdrawal, so that the
// last balance is the rider's cash. Branches get their charge (지사충전금), the bound of what
// their riders may hold together, with room above the riders' cash.
#include "demo/server/demo_org.h"
#include "demo/server/rider_cash.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <algorithm>

namespace {

constexpr int kLedgerDays = 40;
constexpr qint64 kDailyDeduction = 2000;
constexpr qint64 kChargeRoom = 2000000;

struct Movement {
    QDateTime at;
    QString kind;
    qint64 amount;
    QString memo;
    QString orderNo;
    QString handler;
};

// The seeded orders the rider completed: delivery and quick commissions and the service fee's.
void addOrderRuns(Db& db, const QString& riderCode, const QDateTime& cutoff, QList<Movement>& out) {
    const DbRows orders = db.query(
        QStringLiteral("SELECT order_no, kind, CASE WHEN complete_at = '' THEN accept_at ELSE complete_at END, "
                       "CAST(agency_fee AS INTEGER), CAST(service_fee AS INTEGER) FROM orders "
                       "WHERE rider_code = ? AND status = '3' AND seeded = 1"),
        {riderCode});
    for (const QStringList& o : orders) {
        const QDateTime at = QDateTime::fromString(o.at(2), kServerStampFormat);
        if (!at.isValid() || at > cutoff)
            continue;
        const qint64 fee = qMax<qint64>(300, o.at(3).toLongLong() / 10);
        out.append({at, o.at(1) == QLatin1String("3") ? kCashQuick : kCashDelivery, -fee, QString(), o.at(0), {}});
        if (o.at(4).toLongLong() > 0)
            out.append({at.addSecs(1), kCashService, -qMax<qint64>(100, o.at(4).toLongLong() / 10), QString(), o.at(0),
                        {}});
    }
}

// Days before the seeded orders: runs with order numbers of their own.
void addPastRuns(int riderNumber, const QString& riderCode, const QDate& day, int back, QList<Movement>& out) {
    const int runs = 1 + (riderNumber + back) % 3;
    for (int i = 0; i < runs; ++i) {
        const QDateTime at(day, QTime(11 + i * 3, (riderNumber * 7 + back) % 60));
        const QString orderNo =
            QStringLiteral("7%1%2%3").arg(back, 2, 10, QLatin1Char('0')).arg(riderCode.mid(1)).arg(i + 1);
        const bool quick = (riderNumber + back + i) % 5 == 0;
        out.append({at, quick ? kCashQuick : kCashDelivery, -(300 + 100 * ((riderNumber + i) % 4)), QString(), orderNo,
                    {}});
        if ((back + i) % 2 == 0)
            out.append({at.addSecs(1), kCashService, -200, QString(), orderNo, {}});
    }
}

void seedRiderLedger(Db& db, const QString& riderCode, int riderNumber, const QDate& lastDay, const QDateTime& cutoff) {
    QList<Movement> moves;
    const QString handler = QStringLiteral("branch30");
    for (int back = kLedgerDays - 1; back >= 0; --back) {
        const QDate day = lastDay.addDays(-back);
        moves.append({QDateTime(day, QTime(9, 5)), kCashDeduction, -kDailyDeduction, QStringLiteral("자동차감"),
                      QString(), {}});
        if (back >= 2)
            addPastRuns(riderNumber, riderCode, day, back, moves);
        if ((back + riderNumber) % 7 == 0)
            moves.append({QDateTime(day, QTime(10, 30)), kCashMove, 30000, QStringLiteral("현금"), QString(), handler});
        if ((back + riderNumber) % 11 == 0)
            moves.append({QDateTime(day, QTime(20, 10)), kCashMove, -10000, QStringLiteral("출금요청"), QString(),
                          handler});
    }
    addOrderRuns(db, riderCode, cutoff, moves);
    moves.removeIf([&cutoff](const Movement& m) { return m.at > cutoff; });
    std::stable_sort(moves.begin(), moves.end(), [](const Movement& a, const Movement& b) { return a.at < b.at; });
    qint64 total = 0;
    for (const Movement& m : moves)
        total += m.amount;
    qint64 balance = db.scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = ?"), {riderCode}).toLongLong() -
                     total;
    for (const Movement& m : moves) {
        balance += m.amount;
        appendLedgerRow(db, {riderCode, m.kind, m.amount, balance, m.memo, m.orderNo, m.handler,
                             m.at.toString(kServerStampFormat)},
                        true);
    }
}

} // namespace

void migrateRiderCash(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE rider_cash_ledger(seq INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL, "
        "  rider_code TEXT NOT NULL, kind TEXT NOT NULL, item TEXT NOT NULL, amount INTEGER NOT NULL, "
        "  balance INTEGER NOT NULL, memo TEXT NOT NULL DEFAULT '', br_code TEXT NOT NULL, "
        "  order_no TEXT NOT NULL DEFAULT '', handler TEXT NOT NULL DEFAULT '', seeded INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX rider_cash_ledger_rider ON rider_cash_ledger(rider_code, at);"
        "CREATE INDEX rider_cash_ledger_branch ON rider_cash_ledger(br_code, kind, at);"
        "ALTER TABLE branches ADD COLUMN charge INTEGER NOT NULL DEFAULT 0;"));
    const auto [lastDay, cutoff] = lastSeedDay(db);
    const DbRows riders =
        db.query(QStringLiteral("SELECT rider_code FROM riders WHERE status = 0 ORDER BY rider_code"));
    for (const QStringList& r : riders)
        seedRiderLedger(db, r.at(0), r.at(0).right(2).toInt(), lastDay, cutoff);
    db.run(QStringLiteral("UPDATE branches SET charge = ? + (SELECT IFNULL(SUM(cash), 0) FROM riders r WHERE "
                          "r.br_code = branches.br_code)"),
           {QString::number(kChargeRoom)});
}
