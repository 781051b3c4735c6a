#pragma once
// Loans of stores against their card sales: a lent sale's record, granted into the store's
// cash ledger and repaid from it when the card company pays the sale.
#include "demo/server/db.h"
#include "demo/server/settlement_ledger.h"

#include <QDate>
#include <QDateTime>

// The loan terms of a card sale: the store's card fee, the interest (0.2 %), each rounded to
// whole won, and what is lent: the amount less both.
struct LoanTerms {
    qint64 amount = 0;
    qint64 fee = 0;
    qint64 interest = 0;
    qint64 loan() const { return amount - fee - interest; }
};
LoanTerms loanTermsOf(qint64 amount, const QString& cardFeeRate);

// The approvals a loan may be taken on now: from 09:00 two days before the business day's
// date to 09:00 today, as "yyyyMMddHHmmss".
struct LoanWindow {
    QString from;
    QString to;
};
LoanWindow loanWindowAt(const QDateTime& koreaTime);

// A movement of a store's cash for its loans: the grant ("대출신청금정산", category loan_out) or
// a repayment ("대출상환금정산", loan_repay), the categories the store cash grid's loan columns
// sum.
enum class LoanMove { PaidOut, Repaid };
CashMovement loanMovement(const QString& hdCode, const QString& brCode, const QString& stCode,
                          const QDateTime& at, LoanMove move, const QString& handler);

// Records the card companies' deposits due by today and repays the loans taken on them.
void settleAndRepayLoans(Db& db);
