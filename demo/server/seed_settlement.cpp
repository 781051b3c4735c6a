// The cash ledger seeded over the last 120 business days for every branch and store: top-ups,
// withdrawals, every fee settlement the settlement grids show, SMS deductions, riders'
// virtual-account top-ups, store loans paid out and repaid, and a few other items. Each unit's
// ledger ends at the cash balance the organisation seed gave it, so every screen agrees.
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

// Branch movements; the fee settlements a branch collects are positive, what it pays negative.
const Kind kBranchKinds[] = {
    {"topup", "캐쉬충전", 1, 300000, 6},        {"withdraw", "출금", -1, 200000, 9},
    {"dlv_member", "배달가맹비정산", 1, 30000, 1}, {"dlv_fee", "배달대행료캐쉬정산", 1, 60000, 1},
    {"dlv_comm", "배달대행수수료정산", -1, 25000, 1}, {"ord_member", "주문가맹비정산", 1, 15000, 2},
    {"ord_comm", "주문대행수수료정산", -1, 12000, 1}, {"svc_comm", "봉사료수수료정산", -1, 5000, 3},
    {"share_comm", "공유수수료정산", -1, 4000, 4},  {"sms", "SMS캐쉬차감", -1, 2000, 1},
    {"rider_va", "기사가상계좌충전금", 1, 50000, 2}, {"other", "기타조정", -1, 3000, 11},
};
const Kind kStoreKinds[] = {
    {"topup", "캐쉬충전", 1, 100000, 7},       {"withdraw", "출금", -1, 50000, 23},
    {"dlv_member", "배달가맹비정산", -1, 8000, 3}, {"dlv_fee", "배달대행료정산", -1, 20000, 1},
    {"ord_member", "주문가맹비정산", -1, 5000, 4}, {"ord_comm", "주문대행수수료정산", -1, 6000, 2},
    {"sms", "SMS차감", -1, 700, 2},            {"loan_out", "대출금지급", 1, 500000, 60},
    {"loan_repay", "대출상환", -1, 10000, 5},   {"other", "기타조정", 1, 1000, 17},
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
        "  memo TEXT NOT NULL DEFAULT '', order_no TEXT NOT NULL DEFAULT '', handler TEXT NOT NULL DEFAULT '');"
        "CREATE INDEX cash_ledger_branch ON cash_ledger(br_code, unit_kind, at);"
        "CREATE INDEX cash_ledger_store ON cash_ledger(st_code, at);"
        "CREATE TABLE cash_withdrawals(req_no INTEGER PRIMARY KEY AUTOINCREMENT, req_kind TEXT NOT NULL, "
        "  hd_code TEXT NOT NULL, br_code TEXT NOT NULL, amount INTEGER NOT NULL, bank TEXT NOT NULL, "
        "  account TEXT NOT NULL, holder TEXT NOT NULL, memo TEXT NOT NULL, user_id TEXT NOT NULL, "
        "  at TEXT NOT NULL, ledger_seq INTEGER NOT NULL);"
        "CREATE TABLE counter_sales(sale_no INTEGER PRIMARY KEY AUTOINCREMENT, st_code TEXT NOT NULL, "
        "  at TEXT NOT NULL, amount INTEGER NOT NULL);"
        "CREATE INDEX counter_sales_store ON counter_sales(st_code, at);"));

    QList<Unit> units;
    for (const QStringList& b : db.query(QStringLiteral("SELECT hd_code, br_code, cash FROM branches ORDER BY br_code")))
        units.append({QStringLiteral("BR"), b.at(0), b.at(1), QString(), b.at(2).toLongLong() + kBranchTopUp});
    const DbRows stores = db.query(QStringLiteral("SELECT hd_code, br_code, st_code, cash FROM stores ORDER BY st_code"));
    for (const QStringList& s : stores.mid(0, kStoresWithHistory))
        units.append({QStringLiteral("ST"), s.at(0), s.at(1), s.at(2), s.at(3).toLongLong()});

    // The day the order seeds were dated for, even when the business day turned while seeding.
    const auto [today, now] = lastSeedDay(db);
    QList<CashMovement> moves;
    QList<qint64> totals(units.size(), 0);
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
                const qint64 rounded = amount / 100 * 100;
                moves.append({unit.kind, unit.hd, unit.br, unit.st, at, QString::fromUtf8(kinds[k].item),
                              QString::fromLatin1(kinds[k].category), rounded, QString(),
                              QString(), QStringLiteral("시스템")});
                totals[u] += rounded;
            }
        }
        if (branch) {
            const QDateTime morning(today, QTime(9, 0, 1));
            moves.append({unit.kind, unit.hd, unit.br, QString(), std::min(morning, now), QStringLiteral("캐쉬충전"),
                          QStringLiteral("topup"), kBranchTopUp, QString(), QString(), QStringLiteral("시스템")});
            totals[u] += kBranchTopUp;
        }
    }
    const QDateTime firstMoment(today.addDays(-kSeedDays), QTime(9, 0));
    for (const QStringList& s : stores.mid(kStoresWithHistory))
        moves.append({QStringLiteral("ST"), s.at(0), s.at(1), s.at(2), firstMoment, QStringLiteral("이월"),
                      QStringLiteral("other"), s.at(3).toLongLong(), QString(), QString(), QStringLiteral("시스템")});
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
    for (int u = 0; u < units.size(); ++u)
        balance.insert(units[u].kind + (units[u].st.isEmpty() ? units[u].br : units[u].st),
                       units[u].finalBalance - totals[u]);
    for (int s = kStoresWithHistory; s < stores.size(); ++s)
        balance.insert(QStringLiteral("ST") + stores[s].at(2), 0);
    for (const CashMovement& m : moves) {
        qint64& b = balance[m.unitKind + (m.stCode.isEmpty() ? m.brCode : m.stCode)];
        b += m.amount;
        db.run(QStringLiteral("INSERT INTO cash_ledger(unit_kind, hd_code, br_code, st_code, at, item, category, "
                              "amount, balance, handler) VALUES(?,?,?,?,?,?,?,?,?,?)"),
               {m.unitKind, m.hdCode, m.brCode, m.stCode, m.at.toString(kServerStampFormat), m.item, m.category,
                QString::number(m.amount), QString::number(b), m.handler});
    }
    db.run(QStringLiteral("UPDATE branches SET cash = CAST((SELECT l.balance FROM cash_ledger l WHERE l.unit_kind = 'BR' "
                          "AND l.br_code = branches.br_code ORDER BY l.seq DESC LIMIT 1) AS TEXT)"));
}
