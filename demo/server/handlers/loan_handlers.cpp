// The store-loan package: the card sales of a store, what the card companies paid of them,
// the sales a store may borrow on and the loans it took. A store user reads its own stores;
// other users the stores of their organisation with the right of the card sales or of the
// loan history. Only store users may ask for loans, and the server, not the client, decides
// what each sale lends.
#include "demo/server/access_scope.h"
#include "demo/server/card_sales.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"
#include "demo/server/store_loans.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kCardSalesMenu = 80301;
constexpr int kLoanHistoryMenu = 120101;
constexpr int kDetailPortion = 500;

ProcReply refused(const QString& message) {
    return ProcReply::fail(QStringLiteral("-1"), message);
}

bool isDayText(const QString& text) {
    static const QRegularExpression day(QStringLiteral("^[0-9]{8}$"));
    return day.match(text).hasMatch();
}

bool isStoreUser(const AccessScope& scope) {
    return scope.reach() == AccessScope::Reach::Stores;
}

bool mayReadStore(const AccessScope& scope, const QString& st) {
    if (!scope.mayUseStore(st))
        return false;
    return isStoreUser(scope) || scope.hasMenu(kCardSalesMenu) || scope.hasMenu(kLoanHistoryMenu);
}

// A read of one store over days after the checks and the card companies' deposits due by now:
// the query's parameters are the store and the two days, then for a portion its size and the
// offset sent.
ProcReply readStore(ProcContext& ctx, const QString& sql, bool portion);

// The offset of a portion: a whole number from 0.
std::optional<int> offsetOf(const QString& text) {
    bool ok = false;
    const int offset = text.trimmed().toInt(&ok);
    if (!ok || offset < 0)
        return std::nullopt;
    return offset;
}

// A card sale's columns as the package lists them, from the approvals below.
const QString kSaleColumns = QStringLiteral(
    "x.accepted_at AS acceptedAt, x.number AS orderNumber, '0' AS subNumber, x.kind AS serviceKind, "
    "x.approved_at AS approvedAt");

// The approvals with the fee the store's rate gives, rounded to whole won, whether the card
// company has paid them and on which day, and the order's number.
const QString kApprovals = QStringLiteral(
    "SELECT a.*, CAST(ROUND(a.amount * CAST(s.card_fee_rate AS REAL)) AS INTEGER) AS fee, "
    "  CAST(ROUND(a.amount * 0.002) AS INTEGER) AS interest, s.card_fee_rate AS rate, "
    "  d.log_no IS NOT NULL AS paid, IFNULL(d.paid_on, '') AS paid_on, "
    "  CASE WHEN o.daily_serial <> '' THEN o.daily_serial ELSE o.seq_no END AS number, "
    "  o.accept_at AS accepted_at "
    "FROM card_approvals a JOIN stores s ON s.st_code = a.st_code JOIN orders o ON o.order_no = a.log_no "
    "LEFT JOIN card_deposits d ON d.log_no = a.log_no");

// Per approval day: approved, fees, due, paid, the count, not yet paid.
ProcReply depositsByDay(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral("SELECT date(x.approved_at) AS approvalDay, SUM(x.amount) AS amount, SUM(x.fee) AS fee, "
                       "SUM(x.amount - x.fee) AS dueAmount, "
                       "SUM(CASE WHEN x.paid THEN x.amount - x.fee ELSE 0 END) AS paidAmount, COUNT(*) AS approvals, "
                       "SUM(CASE WHEN x.paid THEN 0 ELSE x.amount - x.fee END) AS unpaidAmount FROM (%1) x "
                       "WHERE x.st_code = ? AND strftime('%Y%m%d', x.approved_at) BETWEEN ? AND ? "
                       "GROUP BY approvalDay ORDER BY approvalDay")
            .arg(kApprovals),
        false);
}

// One approval a row, in approval order, 500 from the offset, with what the card company paid
// and the loan taken on it.
ProcReply depositsByApproval(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral(
            "SELECT x.log_no AS logNo, %2, x.amount AS amount, x.company AS cardCompany, "
            "x.approval_no AS approvalNo, x.fee AS fee, x.amount - x.fee AS dueAmount, x.paid_on AS paidOn, "
            "CASE WHEN x.paid THEN x.amount - x.fee ELSE 0 END AS paidAmount, IFNULL(l.loan, 0) AS loanAmount, "
            "CASE WHEN x.paid THEN 0 ELSE x.amount - x.fee END AS unpaidAmount FROM (%1) x "
            "LEFT JOIN store_loans l ON l.log_no = x.log_no "
            "WHERE x.st_code = ? AND strftime('%Y%m%d', x.approved_at) BETWEEN ? AND ? "
            "ORDER BY x.approved_at, x.log_no LIMIT ? OFFSET ?")
            .arg(kApprovals, kSaleColumns),
        true);
}

// What a store may borrow on now: its card sales of the loan window that are neither paid
// out nor lent. The condition, its parameters after the store's.
QString lendableCondition() {
    return QStringLiteral(
        "x.st_code = ? AND NOT x.paid AND strftime('%Y%m%d%H%M%S', x.approved_at) >= ? AND "
        "strftime('%Y%m%d%H%M%S', x.approved_at) < ? AND NOT EXISTS (SELECT 1 FROM store_loans l "
        "WHERE l.log_no = x.log_no)");
}

// A whole number of won as the request sends amounts back: with two decimals.
QString decimalText(const QString& won) {
    return QStringLiteral("printf('%d.00', %1)").arg(won);
}

// The sales with the store, the fee, what each lends and its interest.
ProcReply lendableSales(ProcContext& ctx) {
    const QString st = ctx.field(u"stCode"), from = ctx.field(u"startDate"), to = ctx.field(u"endDate");
    if (!isStoreUser(ctx.scope))
        return refused(QStringLiteral("가맹점 사용자만 대출을 신청할 수 있습니다."));
    if (!ctx.scope.mayUseStore(st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    static const QRegularExpression stamp(QStringLiteral("^[0-9]{14}$"));
    if (!stamp.match(from).hasMatch() || !stamp.match(to).hasMatch())
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    settleAndRepayLoans(ctx.db);
    // The window asked for, never wider than the server's own.
    const LoanWindow window = loanWindowAt(koreaNow(ctx.db));
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT x.log_no AS logNo, %3, x.amount AS amount, x.company AS cardCompany, x.approval_no AS approvalNo, "
            "x.st_code AS stCode, %4 AS fee, %5 AS loanAmount, %6 AS interest FROM (%1) x WHERE %2 AND "
            "strftime('%Y%m%d%H%M%S', x.approved_at) BETWEEN ? AND ? ORDER BY x.approved_at, x.log_no")
            .arg(kApprovals, lendableCondition(), kSaleColumns, decimalText(QStringLiteral("x.fee")),
                 decimalText(QStringLiteral("x.amount - x.fee - x.interest")),
                 decimalText(QStringLiteral("x.interest"))),
        {st, window.from, window.to, from, to}));
}

// "12.50,7.00," into hundredths, in order; nothing when an item is not a number.
std::optional<QList<qint64>> hundredthsList(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,2})?$"));
    QList<qint64> out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (!number.match(t).hasMatch())
            return std::nullopt;
        out.append(std::llround(t.toDouble() * 100.0));
    }
    return out;
}

// Grants the loans of the log numbers sent, all or none: each must be a lendable sale of the
// user's stores, and the fee and loan amount sent must be the server's own to the hundredth.
ProcReply requestLoans(ProcContext& ctx) {
    if (!isStoreUser(ctx.scope))
        return refused(QStringLiteral("가맹점 사용자만 대출을 신청할 수 있습니다."));
    const QStringList logNos = ctx.field(u"logNos").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const std::optional<QList<qint64>> fees = hundredthsList(ctx.field(u"fees"));
    const std::optional<QList<qint64>> loans = hundredthsList(ctx.field(u"loanAmounts"));
    if (logNos.isEmpty() || !fees || !loans || fees->size() != logNos.size() ||
        loans->size() != logNos.size())
        return refused(QStringLiteral("대출신청 내역이 잘못되었습니다."));
    if (QSet<QString>(logNos.begin(), logNos.end()).size() != logNos.size())
        return refused(QStringLiteral("같은 매출이 두 번 들어 있습니다."));
    settleAndRepayLoans(ctx.db);
    const QDateTime now = koreaNow(ctx.db);
    const LoanWindow window = loanWindowAt(now);
    Db::Transaction tx(ctx.db);
    QHash<QString, CashMovement> grants; // by store
    for (int i = 0; i < logNos.size(); ++i) {
        const QString logNo = logNos.at(i).trimmed();
        // The loan is the store's, filed under the store's own branch and distributor, whichever
        // branch took the order the sale paid.
        const DbRows sale = ctx.db.query(
            QStringLiteral("SELECT x.st_code, st.br_code, st.hd_code, x.amount, x.rate FROM (%1) x JOIN stores st ON "
                           "st.st_code = x.st_code WHERE x.log_no = ?")
                .arg(kApprovals),
            {logNo});
        const bool lendable =
            !sale.isEmpty() && ctx.scope.mayUseStore(sale.first().at(0)) &&
            ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) x WHERE x.log_no = ? AND %2")
                              .arg(kApprovals, lendableCondition()),
                          {logNo, sale.first().at(0), window.from, window.to}) == QLatin1String("1");
        if (!lendable)
            return refused(QStringLiteral("대출할 수 없는 매출입니다. (로그번호 %1)").arg(logNo));
        const QStringList& s = sale.first();
        const LoanTerms terms = loanTermsOf(s.at(3).toLongLong(), s.at(4));
        if (std::llabs(fees->at(i) - terms.fee * 100) >= 1 ||
            std::llabs(loans->at(i) - terms.loan() * 100) >= 1)
            return refused(QStringLiteral("수수료 또는 대출금액이 맞지 않습니다. (로그번호 %1)").arg(logNo));
        ctx.db.run(
            QStringLiteral("INSERT INTO store_loans(log_no, hd_code, br_code, st_code, requested_at, "
                           "requested_by, amount, fee, interest, loan) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {logNo, s.at(2), s.at(1), s.at(0), now.toString(kServerStampFormat), ctx.scope.userId(),
             QString::number(terms.amount), QString::number(terms.fee), QString::number(terms.interest),
             QString::number(terms.loan())});
        if (!grants.contains(s.at(0))) {
            grants.insert(s.at(0), loanMovement(s.at(2), s.at(1), s.at(0), now, LoanMove::PaidOut, ctx.scope.userId()));
            grants[s.at(0)].memo = QStringLiteral("카드매출 대출");
        }
        grants[s.at(0)].amount += terms.loan();
    }
    qint64 total = 0;
    for (const CashMovement& m : std::as_const(grants)) {
        addCashMovement(ctx.db, m);
        total += m.amount;
    }
    tx.commit();
    return ProcReply::rowsOf(
        {ctx.row().set(u"loanCount", QString::number(logNos.size())).set(u"loanTotal", QString::number(total)).take()});
}

// By card-sales day and loan day: the approval day, the loan day, the first and last day
// repaid, the approved amount, lent, interest, repaid.
ProcReply loansByDay(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral("SELECT date(x.approved_at) AS approvalDay, date(l.requested_at) AS loanDay, "
                       "IFNULL(MIN(NULLIF(l.repaid_on, '')), '') AS firstRepaidOn, "
                       "CASE WHEN SUM(l.repaid_on = '') > 0 THEN '' ELSE MAX(l.repaid_on) END AS lastRepaidOn, "
                       "SUM(l.amount) AS amount, SUM(l.loan) AS loanAmount, SUM(l.interest) AS interest, "
                       "SUM(l.repaid) AS repaidAmount "
                       "FROM store_loans l JOIN (%1) x ON x.log_no = l.log_no "
                       "WHERE l.st_code = ? AND strftime('%Y%m%d', x.approved_at) >= ? AND "
                       "strftime('%Y%m%d', x.approved_at) < ? GROUP BY approvalDay, loanDay "
                       "ORDER BY approvalDay, loanDay")
            .arg(kApprovals),
        false);
}

// One loan a row by loan day, 500 from the offset: the sale, the loan and its repayment.
ProcReply loansByOrder(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral(
            "SELECT l.log_no AS logNo, %2, l.amount AS amount, x.company AS cardCompany, x.approval_no AS approvalNo, "
            "date(l.requested_at) AS loanDay, l.loan AS loanAmount, l.repaid_on AS repaidOn, "
            "l.repaid AS repaidPrincipal, l.interest AS interest, "
            "CASE WHEN l.repaid_on = '' THEN 0 ELSE l.repaid + l.interest END AS repaidWithInterest "
            "FROM store_loans l JOIN (%1) x ON x.log_no = l.log_no WHERE l.st_code = ? AND "
            "strftime('%Y%m%d', l.requested_at) BETWEEN ? AND ? ORDER BY l.requested_at, l.log_no "
            "LIMIT ? OFFSET ?")
            .arg(kApprovals, kSaleColumns),
        true);
}

ProcReply readStore(ProcContext& ctx, const QString& sql, bool portion) {
    const QString st = ctx.field(u"stCode"), from = ctx.field(u"startDate"), to = ctx.field(u"endDate");
    if (!mayReadStore(ctx.scope, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!isDayText(from) || !isDayText(to))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    QStringList params = {st, from, to};
    if (portion) {
        const std::optional<int> offset = offsetOf(ctx.field(u"offset"));
        if (!offset)
            return refused(QStringLiteral("조회 위치가 잘못되었습니다."));
        params << QString::number(kDetailPortion) << QString::number(*offset);
    }
    settleAndRepayLoans(ctx.db);
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

} // namespace

void registerLoanHandlers(HandlerRegistry& registry) {
    const AccessRule any = AccessRule::loggedIn();
    const QString package = QStringLiteral("PKG_ZOD_03_LOAN.");
    registry.add(package + QStringLiteral("SP_GET_CARD_DPST_DAY"), any, depositsByDay);
    registry.add(package + QStringLiteral("SP_GET_CARD_DPST"), any, depositsByApproval);
    registry.add(package + QStringLiteral("SP_GET_CARD_SALE"), any, lendableSales);
    registry.add(package + QStringLiteral("SP_MOD_CARD_LOAN"), any, requestLoans);
    registry.add(package + QStringLiteral("SP_GET_CARD_LOAN_DAY"), any, loansByDay);
    registry.add(package + QStringLiteral("SP_GET_CARD_LOAN"), any, loansByOrder);
}
