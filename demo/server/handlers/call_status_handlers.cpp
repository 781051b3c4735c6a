// The call-status panels' figures: the orders of one business day counted by status, per
// branch or per store and service kind, and the stores' monthly and daily figures.
#include "demo/server/menu_table.h"
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <QDate>

namespace {

// The panels' tabs are shown by these positions of the menu rights; the figures need them too.
constexpr int kBranchCallsPosition = 93;
constexpr int kStoreCallsPosition = 94;

// 접수, 배차, 픽업, 완료, 강제, 대기, 예약, 취소, 문의: the statuses each column counts.
const QString kCountColumns = QStringLiteral(
    "SUM(CAST(o.status AS INTEGER) IN (1, 11)) AS accepted, SUM(CAST(o.status AS INTEGER) IN (2, 17)) AS dispatched, "
    "SUM(CAST(o.status AS INTEGER) = 13) AS pickedUp, SUM(CAST(o.status AS INTEGER) = 3) AS completed, "
    "SUM(CAST(o.status AS INTEGER) = 4) AS forced, SUM(CAST(o.status AS INTEGER) = 6) AS waiting, "
    "SUM(CAST(o.status AS INTEGER) = 14) AS reserved, SUM(CAST(o.status AS INTEGER) = 9) AS cancelled, "
    "SUM(CAST(o.status AS INTEGER) = 5) AS inquiries");

// The store an order counts for: the agency store of delivery agency, else the performing one.
const QString kOrderStore =
    QStringLiteral("(CASE WHEN o.agency_st_code <> '' THEN o.agency_st_code ELSE o.perf_st_code END)");

struct DayFilter {
    QString sql;
    QStringList params;
};

// The orders of the business day that starts at 09:00 of the date given, of the kinds listed,
// that the session's user may reach; nothing for a date that is no date.
std::optional<DayFilter> dayFilter(const ProcContext& ctx, const QString& date, const QString& kinds) {
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const AccessScope::Condition kindList = codeListCondition(QStringLiteral("o.kind"), kinds);
    const QString time = QStringLiteral(" 09:00:00");
    DayFilter f;
    f.sql = QStringLiteral("o.accept_at >= ? AND o.accept_at < ? AND ") + kindList.sql + QStringLiteral(" AND ") +
            scope.sql;
    f.params = QStringList{day.toString(Qt::ISODate) + time, day.addDays(1).toString(Qt::ISODate) + time} +
               kindList.params + scope.params;
    return f;
}

ProcReply badDate() { return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회일이 올바르지 않습니다.")); }

// Whose branches come is the session's scope alone: the codes and level the call names are not read.
ProcReply branchCalls(ProcContext& ctx) {
    const auto orders = dayFilter(ctx, ctx.field(u"date"), ctx.field(u"serviceKinds"));
    if (!orders)
        return badDate();
    const AccessScope::Condition branches = ctx.scope.branchCondition(QStringLiteral("b"));
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT o.kind AS serviceKind, b.br_code AS brCode, b.name AS brName, ") + kCountColumns +
            QStringLiteral(" FROM orders o JOIN branches b ON b.br_code = o.ord_br_code WHERE ") + orders->sql +
            QStringLiteral(" AND ") + branches.sql +
            QStringLiteral(" GROUP BY o.kind, b.br_code ORDER BY b.br_code, CAST(o.kind AS INTEGER)"),
        orders->params + branches.params));
}

// A store user gets its own stores whatever branch is sent; everyone else the branch's stores
// in scope.
ProcReply storeCalls(ProcContext& ctx) {
    const auto orders = dayFilter(ctx, ctx.field(u"date"), ctx.field(u"serviceKinds"));
    if (!orders)
        return badDate();
    const AccessScope::Condition stores = ctx.scope.storeCondition(QStringLiteral("s"));
    QString sql = QStringLiteral("SELECT o.kind AS serviceKind, s.st_code AS stCode, s.name AS stName, ") +
                  kCountColumns +
                  QStringLiteral(", s.month_min AS monthMin, s.month_max AS monthMax, s.month_actual AS monthActual, "
                                 "s.day_limit AS dayLimit FROM orders o JOIN stores s ON s.st_code = ") +
                  kOrderStore + QStringLiteral(" WHERE ") + orders->sql + QStringLiteral(" AND ") + stores.sql;
    QStringList params = orders->params + stores.params;
    if (ctx.scope.reach() != AccessScope::Reach::Stores) {
        sql += QStringLiteral(" AND s.br_code = ?");
        params.append(ctx.field(u"brCode").trimmed());
    }
    sql += QStringLiteral(" GROUP BY o.kind, s.st_code ORDER BY s.st_code, CAST(o.kind AS INTEGER)");
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

} // namespace

// The stores' monthly quota (from, to), their count so far and their daily limit.
void migrateCallStatus(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE stores ADD COLUMN month_min INTEGER NOT NULL DEFAULT 0;"
                           "ALTER TABLE stores ADD COLUMN month_max INTEGER NOT NULL DEFAULT 0;"
                           "ALTER TABLE stores ADD COLUMN month_actual INTEGER NOT NULL DEFAULT 0;"
                           "ALTER TABLE stores ADD COLUMN day_limit INTEGER NOT NULL DEFAULT 0;"
                           "UPDATE stores SET month_min = 300 + 100 * (rowid % 4), "
                           "month_max = 1200 + 300 * (rowid % 4), month_actual = 150 + 37 * (rowid % 7), "
                           "day_limit = 40 + 10 * (rowid % 3);"));
}

void registerCallStatusHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0801_V_20131007"), AccessRule::menu(server_menus::codeAtPosition(kBranchCallsPosition)),
                 branchCalls);
    registry.add(QStringLiteral("SP_CSC_0802_V_20131226"), AccessRule::menu(server_menus::codeAtPosition(kStoreCallsPosition)),
                 storeCalls);
}
