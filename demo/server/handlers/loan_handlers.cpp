// The store-loan package: the card sales of a store and what the card companies paid of them.
// A store user reads its own stores; other users the stores of their organisation with the
// right of the card sales or of the loan history.
#include "demo/server/access_scope.h"
#include "demo/server/card_sales.h"
#include "demo/server/server_clock.h"

#include <QRegularExpression>

namespace {

constexpr int kCardSalesMenu = 80301;
constexpr int kLoanHistoryMenu = 120101;

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

bool isDayText(const QString& text) {
    static const QRegularExpression day(QStringLiteral("^[0-9]{8}$"));
    return day.match(text).hasMatch();
}

bool mayReadStore(const AccessScope& scope, const QString& st) {
    if (!scope.mayUseStore(st))
        return false;
    return scope.reach() == AccessScope::Reach::Stores || scope.hasMenu(kCardSalesMenu) ||
           scope.hasMenu(kLoanHistoryMenu);
}

// The approvals of a store with the fee its rate gives, rounded to whole won, and whether the
// card company has paid them.
const QString kApprovalsWithFees = QStringLiteral(
    "SELECT a.*, CAST(ROUND(a.amount * CAST(s.card_fee_rate AS REAL)) AS INTEGER) AS fee, "
    "  d.log_no IS NOT NULL AS paid "
    "FROM card_approvals a JOIN stores s ON s.st_code = a.st_code LEFT JOIN card_deposits d ON d.log_no = a.log_no "
    "WHERE a.st_code = ? AND strftime('%Y%m%d', a.approved_at) BETWEEN ? AND ?");

// Per approval day: approved, fees, due, paid, the count, not yet paid.
ProcReply depositsByDay(ProcContext& ctx) {
    const QString st = ctx.value(0), from = ctx.value(1), to = ctx.value(2);
    if (!mayReadStore(ctx.scope, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!isDayText(from) || !isDayText(to))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    settleCardDeposits(ctx.db, businessDayOf(koreaNow(ctx.db)));
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT date(x.approved_at) AS day, SUM(x.amount), SUM(x.fee), SUM(x.amount - x.fee), "
                       "SUM(CASE WHEN x.paid THEN x.amount - x.fee ELSE 0 END), COUNT(*), "
                       "SUM(CASE WHEN x.paid THEN 0 ELSE x.amount - x.fee END) FROM (%1) x GROUP BY day ORDER BY day")
            .arg(kApprovalsWithFees),
        {st, from, to}));
}

} // namespace

void registerLoanHandlers(HandlerRegistry& registry) {
    const AccessRule any = AccessRule::loggedIn();
    registry.add(QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY"), any, depositsByDay);
}
