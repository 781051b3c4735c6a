// The cash ledger seeded over the last 120 business days for every branch and store: the lines
// of every order completed in them (order_cash.h), and beside them top-ups, withdrawals, SMS
// deductions, riders' virtual-account top-ups, store loans paid out and repaid, and a few other
// items. Each unit's ledger ends at the cash balance the organisation seed gave it, so every
// screen agrees.
#include "demo/server/order_cash.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace {

constexpr int kSeedDays = 120;
// Larger demo sets (--scale) give the stores past these a single carried-over balance.
constexpr int kStoresWithHistory = 60;
// A branch's cash must cover its deposit, its stores' debts and its riders' cash before it may
// withdraw; every branch was topped up by this much this morning, so the demo can withdraw.
constexpr qint64 kBranchTopUp = 2000000;

struct Kind {
    const char* category;
    const char* item;
    int sign;
    int base;    // amount scale in won
    int every;   // on one day in `every`
};

// Movements that no order makes; the fee settlements come from the orders alone.
const Kind kBranchKinds[] = {
    {"topup", "캐쉬충전", 1, 300000, 6},         {"withdraw", "출금", -1, 200000, 9},
    {"sms", "SMS캐쉬차감", -1, 2000, 1},          {"rider_va", "기사가상계좌충전금", 1, 50000, 2},
    {"other", "기타조정", -1, 3000, 11},
};
const Kind kStoreKinds[] = {
    {"topup", "캐쉬충전", 1, 100000, 7},      {"withdraw", "출금", -1, 50000, 23},
    {"sms", "SMS차감", -1, 700, 2},           {"loan_out", "대출금지급", 1, 500000, 60},
    {"loan_repay", "대출상환", -1, 10000, 5}, {"other", "기타조정", 1, 1000, 17},
};

struct Unit {
    QString kind, hd, br, st;
    qint64 finalBalance = 0;
};

// A small generator of our own, so the seed is the same on every machine.
quint32 mix(quint32 x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

void migrateSettlementLedger(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE cash_ledger(seq INTEGER PRIMARY KEY AUTOINCREMENT, unit_kind TEXT NOT NULL, "
        "  hd_code TEXT NOT NULL, br_code TEXT NOT NULL, st_code TEXT NOT NULL DEFAULT '', at TEXT NOT NULL, "
        "  item TEXT NOT NULL, category TEXT NOT NULL, amount INTEGER NOT NULL, balance INTEGER NOT NULL, "
        "  memo TEXT NOT NULL DEFAULT '', order_no TEXT NOT NULL DEFAULT '', handler TEXT NOT NULL DEFAULT '', "
        "  seeded INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX cash_ledger_branch ON cash_ledger(br_code, unit_kind, at);"
        "CREATE INDEX cash_ledger_store ON cash_ledger(st_code, at);"
        "CREATE INDEX cash_ledger_order ON cash_ledger(order_no) WHERE order_no <> '';"
        "CREATE TABLE cash_withdrawals(req_no INTEGER PRIMARY KEY AUTOINCREMENT, req_kind TEXT NOT NULL, "
        "  hd_code TEXT NOT NULL, br_code TEXT NOT NULL, amount INTEGER NOT NULL, bank TEXT NOT NULL, "
        "  account TEXT NOT NULL, holder TEXT NOT NULL, memo TEXT NOT NULL, user_id TEXT NOT NULL, "
        "  at TEXT NOT NULL, ledger_seq INTEGER NOT NULL);"
        "CREATE TABLE counter_sales(sale_no INTEGER PRIMARY KEY AUTOINCREMENT, st_code TEXT NOT NULL, "
        "  at TEXT NOT NULL, amount INTEGER NOT NULL);"
        "CREATE INDEX counter_sales_store ON counter_sales(st_code, at);"));

    QList<Unit> units;
    QHash<QString, qint64> finalBalance;
    const auto keyOf = [](const QString& kind, const QString& br, const QString& st) {
        return kind + (st.isEmpty() ? br : st);
    };
    for (const QStringList& b : db.query(QStringLiteral("SELECT hd_code, br_code, cash FROM branches ORDER BY br_code"))) {
        units.append({QStringLiteral("BR"), b.at(0), b.at(1), QString(), b.at(2).toLongLong() + kBranchTopUp});
        finalBalance.insert(keyOf(QStringLiteral("BR"), b.at(1), QString()), units.last().finalBalance);
    }
    const DbRows stores = db.query(QStringLiteral("SELECT hd_code, br_code, st_code, cash FROM stores ORDER BY st_code"));
    for (const QStringList& s : stores)
        finalBalance.insert(keyOf(QStringLiteral("ST"), s.at(1), s.at(2)), s.at(3).toLongLong());
    for (const QStringList& s : stores.mid(0, kStoresWithHistory))
        units.append({QStringLiteral("ST"), s.at(0), s.at(1), s.at(2), s.at(3).toLongLong()});

    // The day the order seeds were dated for, even when the business day turned while seeding.
    const auto [today, now] = lastSeedDay(db);
    const QDateTime firstMoment(today.addDays(-kSeedDays), QTime(9, 0));
    const QString seedHandler = QStringLiteral("시스템");
    QList<CashMovement> moves;
    QHash<QString, qint64> totals;
    const auto move = [&](const CashMovement& m) {
        moves.append(m);
        totals[keyOf(m.unitKind, m.brCode, m.stCode)] += m.amount;
    };
    for (int u = 0; u < units.size(); ++u) {
        const Unit& unit = units[u];
        const bool branch = unit.kind == QLatin1String("BR");
        const Kind* kinds = branch ? kBranchKinds : kStoreKinds;
        const int kindCount = branch ? int(std::size(kBranchKinds)) : int(std::size(kStoreKinds));
        for (int d = kSeedDays - 1; d >= 0; --d) {
            const QDate day = today.addDays(-d);
            for (int k = 0; k < kindCount; ++k) {
                const quint32 r = mix(quint32(u * 7919 + d * 131 + k * 17 + 1));
                if (int(r % quint32(kinds[k].every)) != 0)
                    continue;
                // From 09:00 of the business day to 08:59 of the next.
                const QDateTime at = QDateTime(day, QTime(9, 0)).addSecs(qint64((r >> 8) % (24 * 3600)));
                if (at > now)
                    continue;
                const qint64 amount = kinds[k].sign * qint64(kinds[k].base / 2 + int((r >> 4) % quint32(kinds[k].base)));
                move({unit.kind, unit.hd, unit.br, unit.st, at, QString::fromUtf8(kinds[k].item),
                      QString::fromLatin1(kinds[k].category), amount / 100 * 100, QString(), QString(), seedHandler});
            }
        }
        if (branch)
            move({unit.kind, unit.hd, unit.br, QString(), std::min(QDateTime(today, QTime(9, 0, 1)), now),
                  QStringLiteral("캐쉬충전"), QStringLiteral("topup"), kBranchTopUp, QString(), QString(), seedHandler});
    }
    // The lines of every order completed in those days, as its completion posts them.
    OrderCashRules rules(db);
    for (const QStringList& o : db.query(QStringLiteral("SELECT order_no, kind, agency_st_code, perf_st_code, agency_fee, "
                                                        "service_fee, complete_at FROM orders WHERE status = '3' AND "
                                                        "complete_at >= ? AND complete_at <= ?"),
                                         {firstMoment.toString(kServerStampFormat), now.toString(kServerStampFormat)}))
        for (const CashMovement& m :
             rules.completionLines({o.at(0), o.at(1), o.at(2), o.at(3), o.at(4).toLongLong(), o.at(5).toLongLong()},
                                   QDateTime::fromString(o.at(6), kServerStampFormat), kCompletedMemo, seedHandler))
            move(m);
    // The stores without a history of their own carry over what their orders' lines leave of
    // their balance.
    for (const QStringList& s : stores.mid(kStoresWithHistory)) {
        const QString key = keyOf(QStringLiteral("ST"), s.at(1), s.at(2));
        move({QStringLiteral("ST"), s.at(0), s.at(1), s.at(2), firstMoment, QStringLiteral("이월"),
              QStringLiteral("other"), finalBalance.value(key) - totals.value(key), QString(), QString(), seedHandler});
    }
    // In-store sales, which no screen of the demo sends: a few a day for each store with history.
    for (int si = 0; si < std::min(int(stores.size()), kStoresWithHistory); ++si) {
        for (int d = kSeedDays - 1; d >= 0; --d) {
            const quint32 r = mix(quint32(si * 104729 + d * 37 + 5));
            for (int n = 0; n < int(r % 4); ++n) {
                const QDateTime at =
                    QDateTime(today.addDays(-d), QTime(10, 0)).addSecs(qint64(mix(r + quint32(n)) % (12 * 3600)));
                if (at <= now)
                    db.run(QStringLiteral("INSERT INTO counter_sales(st_code, at, amount) VALUES(?,?,?)"),
                           {stores[si].at(2), at.toString(kServerStampFormat),
                            QString::number(8000 + int(mix(r ^ quint32(n)) % 40) * 500)});
            }
        }
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const CashMovement& a, const CashMovement& b) { return a.at < b.at; });
    // The first balance is what the unit held before the 120 days, so that its last is its cash now.
    QHash<QString, qint64> balance;
    for (auto it = finalBalance.cbegin(); it != finalBalance.cend(); ++it)
        balance.insert(it.key(), it.value() - totals.value(it.key()));
    for (const CashMovement& m : moves) {
        qint64& b = balance[keyOf(m.unitKind, m.brCode, m.stCode)];
        b += m.amount;
        db.run(QStringLiteral("INSERT INTO cash_ledger(unit_kind, hd_code, br_code, st_code, at, item, category, "
                              "amount, balance, memo, order_no, handler, seeded) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,1)"),
               {m.unitKind, m.hdCode, m.brCode, m.stCode, m.at.toString(kServerStampFormat), m.item, m.category,
                QString::number(m.amount), QString::number(b), m.memo, m.orderNo, m.handler});
    }
    db.run(QStringLiteral("UPDATE branches SET cash = CAST((SELECT l.balance FROM cash_ledger l WHERE l.unit_kind = 'BR' "
                          "AND l.br_code = branches.br_code ORDER BY l.seq DESC LIMIT 1) AS TEXT)"));
}

// A ledger seeded before its lines moved with the other seeds and named their orders.
void migrateLedgerSeeds(Db& db, const SeedOptions&) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('cash_ledger') WHERE name = 'seeded'")) ==
        QLatin1String("0"))
        db.exec(QStringLiteral("ALTER TABLE cash_ledger ADD COLUMN seeded INTEGER NOT NULL DEFAULT 0;"
                               "UPDATE cash_ledger SET seeded = 1 WHERE handler = '시스템';"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS cash_ledger_order ON cash_ledger(order_no) WHERE order_no <> ''"));
}
