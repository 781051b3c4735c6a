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
// offset sent fourth.
ProcReply readStore(ProcContext& ctx, const QString& sql, bool portion);

// The offset of a portion: a whole number from 0.
std::optional<int> offsetOf(const QString& text) {
    bool ok = false;
    const int offset = text.trimmed().toInt(&ok);
    if (!ok || offset < 0)
        return std::nullopt;
    return offset;
}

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
        QStringLiteral("SELECT date(x.approved_at) AS day, SUM(x.amount), SUM(x.fee), SUM(x.amount - x.fee), "
                       "SUM(CASE WHEN x.paid THEN x.amount - x.fee ELSE 0 END), COUNT(*), "
                       "SUM(CASE WHEN x.paid THEN 0 ELSE x.amount - x.fee END) FROM (%1) x "
                       "WHERE x.st_code = ? AND strftime('%Y%m%d', x.approved_at) BETWEEN ? AND ? "
                       "GROUP BY day ORDER BY day")
            .arg(kApprovals),
        false);
}

// One approval a row, in approval order, 500 from the offset: log number, the order's time,
// number and sub-number, kind, approval time, amount, company, approval number, fee, due,
// paid day, paid amount, the loan taken on it, not yet paid.
ProcReply depositsByApproval(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral(
            "SELECT x.log_no, x.accepted_at, x.number, '0', x.kind, x.approved_at, x.amount, x.company, "
            "x.approval_no, x.fee, x.amount - x.fee, x.paid_on, "
            "CASE WHEN x.paid THEN x.amount - x.fee ELSE 0 END, IFNULL(l.loan, 0), "
            "CASE WHEN x.paid THEN 0 ELSE x.amount - x.fee END FROM (%1) x "
            "LEFT JOIN store_loans l ON l.log_no = x.log_no "
            "WHERE x.st_code = ? AND strftime('%Y%m%d', x.approved_at) BETWEEN ? AND ? "
            "ORDER BY x.approved_at, x.log_no LIMIT ? OFFSET ?")
            .arg(kApprovals),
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

QString decimalText(qint64 won) {
    return QString::number(won) + QStringLiteral(".00");
}

// Log number, the order's time, number, sub-number, kind, approval time, amount, company,
// approval number, store, fee, loan amount, interest.
ProcReply lendableSales(ProcContext& ctx) {
    const QString st = ctx.value(0), from = ctx.value(1), to = ctx.value(2);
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
    const DbRows rows = ctx.db.query(
        QStringLiteral(
            "SELECT x.log_no, x.accepted_at, x.number, '0', x.kind, x.approved_at, x.amount, x.company, "
            "x.approval_no, x.st_code, x.fee, x.interest FROM (%1) x WHERE %2 AND "
            "strftime('%Y%m%d%H%M%S', x.approved_at) BETWEEN ? AND ? ORDER BY x.approved_at, x.log_no")
            .arg(kApprovals, lendableCondition()),
        {st, window.from, window.to, from, to});
    DbRows out;
    out.reserve(rows.size());
    for (QStringList r : rows) {
        const qint64 amount = r.at(6).toLongLong(), fee = r.at(10).toLongLong(),
                     interest = r.at(11).toLongLong();
        r[10] = decimalText(fee);
        r[11] = decimalText(amount - fee - interest);
        r.append(decimalText(interest));
        out.append(r);
    }
    return ProcReply::rowsOf(out);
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
    const QStringList logNos = ctx.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const std::optional<QList<qint64>> fees = hundredthsList(ctx.value(2));
    const std::optional<QList<qint64>> loans = hundredthsList(ctx.value(3));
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
        const DbRows sale = ctx.db.query(
            QStringLiteral(
                "SELECT x.st_code, x.br_code, x.hd_code, x.amount, x.rate FROM (%1) x WHERE x.log_no = ?")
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
            grants.insert(s.at(0), loanMovement(s.at(2), s.at(1), s.at(0), now,
                                                QStringLiteral("대출신청금정산"), ctx.scope.userId()));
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
    return ProcReply::rowsOf({{QString::number(logNos.size()), QString::number(total)}});
}

// By card-sales day and loan day: the approval day, the loan day, the first and last day
// repaid, the approved amount, lent, interest, repaid.
ProcReply loansByDay(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral("SELECT date(x.approved_at) AS day, date(l.requested_at) AS lent_on, "
                       "IFNULL(MIN(NULLIF(l.repaid_on, '')), ''), "
                       "CASE WHEN SUM(l.repaid_on = '') > 0 THEN '' ELSE MAX(l.repaid_on) END, "
                       "SUM(l.amount), SUM(l.loan), SUM(l.interest), SUM(l.repaid) "
                       "FROM store_loans l JOIN (%1) x ON x.log_no = l.log_no "
                       "WHERE l.st_code = ? AND strftime('%Y%m%d', x.approved_at) >= ? AND "
                       "strftime('%Y%m%d', x.approved_at) < ? GROUP BY day, lent_on ORDER BY day, lent_on")
            .arg(kApprovals),
        false);
}

// One loan a row by loan day, 500 from the offset: log number, the order's time, number,
// sub-number, kind, approval time, amount, company, approval number, loan day, lent, repaid
// day, principal repaid, interest, repaid with interest.
ProcReply loansByOrder(ProcContext& ctx) {
    return readStore(
        ctx,
        QStringLiteral(
            "SELECT l.log_no, x.accepted_at, x.number, '0', x.kind, x.approved_at, l.amount, x.company, "
            "x.approval_no, date(l.requested_at), l.loan, l.repaid_on, l.repaid, l.interest, "
            "CASE WHEN l.repaid_on = '' THEN 0 ELSE l.repaid + l.interest END "
            "FROM store_loans l JOIN (%1) x ON x.log_no = l.log_no WHERE l.st_code = ? AND "
            "strftime('%Y%m%d', l.requested_at) BETWEEN ? AND ? ORDER BY l.requested_at, l.log_no "
            "LIMIT ? OFFSET ?")
            .arg(kApprovals),
        true);
}

ProcReply readStore(ProcContext& ctx, const QString& sql, bool portion) {
    const QString st = ctx.value(0), from = ctx.value(1), to = ctx.value(2);
    if (!mayReadStore(ctx.scope, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!isDayText(from) || !isDayText(to))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    QStringList params = {st, from, to};
    if (portion) {
        const std::optional<int> offset = offsetOf(ctx.value(3));
        if (!offset)
            return refused(QStringLiteral("조회 위치가 잘못되었습니다."));
        params << QString::number(kDetailPortion) << QString::number(*offset);
    }
    settleAndRepayLoans(ctx.db);
    return ProcReply::rowsOf(ctx.db.query(sql, params));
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
