// The loans table and the repayment of loans from the card companies' deposits.
#include "demo/server/card_sales.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"
#include "demo/server/store_loans.h"

#include <cmath>

// Fee and interest are each taken from the full amount and rounded to a whole number, halves away
// from zero. cardFeeRate is a fraction, not a percentage: 100000 at "0.015" gives a fee of 1500
// and interest of 200. Text that is no number counts as 0.
LoanTerms loanTermsOf(qint64 amount, const QString& cardFeeRate) {
    LoanTerms t;
    t.amount = amount;
    t.fee = std::llround(double(amount) * cardFeeRate.toDouble());
    t.interest = std::llround(double(amount) * 0.002);
    return t;
}

// The start follows the business day, the end the calendar date. At 08:00 on 10 May the window
// runs from 7 May 09:00 to 10 May 09:00; at 10:00 it starts on 8 May instead.
LoanWindow loanWindowAt(const QDateTime& koreaTime) {
    const QDate from = koreaTime.addSecs(-9 * 3600).date().addDays(-2);
    return {from.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("090000"),
            koreaTime.date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("090000")};
}

// The caller still has to set amount and orderNo; until then the movement carries 0.
CashMovement loanMovement(const QString& hdCode, const QString& brCode, const QString& stCode,
                          const QDateTime& at, LoanMove move, const QString& handler) {
    CashMovement m;
    m.unitKind = QStringLiteral("ST");
    m.hdCode = hdCode;
    m.brCode = brCode;
    m.stCode = stCode;
    m.at = at;
    const bool paidOut = move == LoanMove::PaidOut;
    m.item = paidOut ? QStringLiteral("대출신청금정산") : QStringLiteral("대출상환금정산");
    m.category = paidOut ? QStringLiteral("loan_out") : QStringLiteral("loan_repay");
    m.handler = handler;
    return m;
}

void settleAndRepayLoans(Db& db) {
    const QDateTime now = koreaNow(db);
    // Runs before the query, so that deposits it records are there for the join.
    settleCardDeposits(db, businessDayOf(now));
    const DbRows due = db.query(QStringLiteral(
        "SELECT l.log_no, l.hd_code, l.br_code, l.st_code, l.loan, l.interest, d.paid_on FROM store_loans l "
        "JOIN card_deposits d ON d.log_no = l.log_no WHERE l.repaid_on = '' ORDER BY d.paid_on, l.log_no"));
    if (due.isEmpty())
        return;
    // The mark and the movement commit together: a loan marked without its movement would drop out
    // of the query above and never be collected.
    Db::Transaction tx(db);
    for (const QStringList& r : due) {
        // Interest shows only in the movement: a loan of 98300 with interest 200 gets repaid =
        // 98300 and a movement of -98500.
        const qint64 owed = r.at(4).toLongLong() + r.at(5).toLongLong();
        db.run(QStringLiteral("UPDATE store_loans SET repaid_on = ?, repaid = loan WHERE log_no = ?"),
               {r.at(6), r.at(0)});
        CashMovement m = loanMovement(r.at(1), r.at(2), r.at(3), now, LoanMove::Repaid, QStringLiteral("system"));
        m.amount = -owed;
        m.orderNo = r.at(0);
        addCashMovement(db, m);
    }
    tx.commit();
}

void migrateStoreLoans(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE store_loans(log_no TEXT PRIMARY KEY, hd_code TEXT NOT NULL, br_code TEXT NOT NULL, "
        "st_code TEXT NOT NULL, requested_at TEXT NOT NULL, requested_by TEXT NOT NULL, amount INTEGER NOT "
        "NULL, "
        "fee INTEGER NOT NULL, interest INTEGER NOT NULL, loan INTEGER NOT NULL, repaid_on TEXT NOT NULL "
        "DEFAULT '', repaid INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX store_loans_store ON store_loans(st_code, requested_at);"));
}

// Loans and repayments filed before under a category of their own, which no grid column sums,
// and under the branch that took the order the sale paid instead of the store's own.
void migrateLoanCategories(Db& db, const SeedOptions&) {
    // The second statement rewrites every loan, so each one's store must exist in stores: a
    // missing one yields NULL, which store_loans refuses.
    db.exec(QStringLiteral(
        "UPDATE cash_ledger SET category = CASE item WHEN '대출상환금정산' THEN 'loan_repay' ELSE 'loan_out' END, "
        "  br_code = (SELECT br_code FROM stores s WHERE s.st_code = cash_ledger.st_code), "
        "  hd_code = (SELECT hd_code FROM stores s WHERE s.st_code = cash_ledger.st_code) "
        "WHERE category = 'loan' AND unit_kind = 'ST';"
        "UPDATE store_loans SET br_code = (SELECT br_code FROM stores s WHERE s.st_code = store_loans.st_code), "
        "  hd_code = (SELECT hd_code FROM stores s WHERE s.st_code = store_loans.st_code)"));
}
