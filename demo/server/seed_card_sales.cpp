// The card-sales tables: each store's card fee rate, the deposits the card companies made and
// the approvals they hold back. The approvals themselves are a view of the orders, so new
// card-paid orders become approvals at once.
#include "demo/server/card_sales.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

QDate cardDepositDay(const QDate& approvalDay) {
    QDate day = approvalDay;
    for (int due = 2; due > 0;) {
        day = day.addDays(1);
        if (day.dayOfWeek() < 6)
            --due;
    }
    return day;
}

void settleCardDeposits(Db& db, const QDate& today) {
    // Nothing approved within the last two days can be due yet.
    const DbRows open = db.query(
        QStringLiteral("SELECT a.log_no, date(a.approved_at) FROM card_approvals a LEFT JOIN card_deposits d ON "
                       "d.log_no = a.log_no LEFT JOIN card_deposit_holds h ON h.log_no = a.log_no WHERE d.log_no IS "
                       "NULL AND h.log_no IS NULL AND date(a.approved_at) <= ?"),
        {today.addDays(-2).toString(Qt::ISODate)});
    for (const QStringList& row : open) {
        const QDate due = cardDepositDay(QDate::fromString(row.at(1), Qt::ISODate));
        if (due.isValid() && due <= today)
            db.run(QStringLiteral("INSERT INTO card_deposits(log_no, paid_on) VALUES(?, ?)"),
                   {row.at(0), due.toString(Qt::ISODate)});
    }
}

void createCardApprovalsView(Db& db) {
    // An order paid by card carries the card company's approval (the statistics' history marks
    // its card orders by the payment kind "2" alone); the order window's payment kind says
    // nothing of cards.
    db.exec(QStringLiteral(
        "CREATE VIEW card_approvals AS SELECT o.order_no AS log_no, "
        "  CASE WHEN o.agency_st_code <> '' THEN o.agency_st_code ELSE o.perf_st_code END AS st_code, "
        "  o.ord_br_code AS br_code, o.ord_hd_code AS hd_code, o.accept_at AS approved_at, o.kind AS kind, "
        "  CASE WHEN o.card_company <> '' THEN o.card_company ELSE '신한카드' END AS company, "
        "  CASE WHEN o.card_approval <> '' THEN o.card_approval ELSE '3' || substr(o.order_no, -7) END "
        "    AS approval_no, CAST(o.card_amt AS INTEGER) AS amount "
        "FROM orders o WHERE (o.pay_code = '2' OR o.card_approval <> '') AND CAST(o.card_amt AS INTEGER) > 0 "
        "  AND o.cancel_at = '' AND o.accept_at <> '';"));
}

void migrateCardSales(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "ALTER TABLE stores ADD COLUMN card_fee_rate TEXT NOT NULL DEFAULT '0.025';"
        "UPDATE stores SET card_fee_rate = CASE rowid % 3 WHEN 0 THEN '0.021' WHEN 1 THEN '0.025' ELSE '0.03' END;"
        "CREATE TABLE card_deposits(log_no TEXT PRIMARY KEY, paid_on TEXT NOT NULL);"
        "CREATE TABLE card_deposit_holds(log_no TEXT PRIMARY KEY);"));
    createCardApprovalsView(db);
    // Some of the seeded approvals the card companies have not paid yet.
    db.exec(QStringLiteral("INSERT INTO card_deposit_holds(log_no) SELECT log_no FROM card_approvals WHERE "
                           "CAST(substr(log_no, -2) AS INTEGER) % 6 = 0"));
    // As of the day the order and ledger seeds were dated for: a seed that runs past 09:00 would
    // otherwise pay the approvals of a day later than the ledger shows.
    settleCardDeposits(db, lastSeedDay(db).day);
}
