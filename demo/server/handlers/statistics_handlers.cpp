// The statistics window's eight procedures: figures counted from the orders table by business
// day (09:00 to 09:00 Korea time), month, hour of the business day and weekday. What a reply
// covers is the organisation of the user logged in; the codes a call carries only narrow it,
// and a code outside it is refused.
//
// Figures: an order belongs to its ordering branch and to the store it was taken for; it is
// completed with status 3, cancelled with 9, an inquiry with 5. A completed order is paid by
// card, else on credit, else by mileage, else in cash, by the first of those amounts above 0.
// A customer (the first telephone number) is new in the day or month of its first completed
// order at that branch or store; the cumulative customers of a row are those whose first
// completed order there lies in the row's period or before.
//
// The day and month pages show every period of the range: a branch or store with orders in
// the range has a row for each of its days (or months), all naught where nothing was ordered.
#include "demo/server/access_scope.h"

#include <QDate>
#include <optional>

namespace {

enum class Group { Branch, Store };
enum class Slots { None, Hours, Weekdays };

struct StatQuery {
    Group group;
    bool months;
    Slots buckets;
};

// The values each call carries: branch pages distributor, branch, kind, from, to; store
// pages branch, store, user id (never trusted), kind, from, to.
struct StatValues {
    QString hd, br, st, kind, from, to;
};

StatValues valuesOf(const ProcContext& ctx, Group group) {
    const auto value = [&ctx](QAnyStringView name) { return ctx.field(name).trimmed(); };
    return {group == Group::Branch ? value(u"hdCode") : QString(),
            value(u"brCode"),
            group == Group::Store ? value(u"stCode") : QString(),
            value(u"serviceKind"),
            value(u"startDate"),
            value(u"endDate")};
}

bool validPeriodValue(const QString& text, bool months) {
    return months ? QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()
                  : QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The period of a business day as the rows are keyed: the day, or its month.
QString periodOf(const QString& day, bool months) {
    return months ? QStringLiteral("substr(%1, 1, 7)").arg(day) : day;
}

const char* const kWeekdays[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

QString slotColumns(Slots buckets) {
    QStringList columns;
    if (buckets == Slots::Hours) {
        // Business-day order: 09~10 first, 08~09 last.
        for (int k = 0; k < 24; ++k)
            columns << QStringLiteral("SUM(o.status = '3' AND o.hh = %1) AS hour%2")
                           .arg((9 + k) % 24)
                           .arg((9 + k) % 24, 2, 10, QLatin1Char('0'));
    } else {
        // Monday first; SQLite counts weekdays from Sunday.
        for (int k = 0; k < 7; ++k)
            columns << QStringLiteral("SUM(o.status = '3' AND o.wd = %1) AS %2")
                           .arg((k + 1) % 7)
                           .arg(QLatin1String(kWeekdays[k]));
    }
    return columns.join(QStringLiteral(", "));
}

// The figures of each layout, in the reply's column order.
QString figureColumns(const StatQuery& q) {
    if (q.buckets != Slots::None) {
        const QString total = QStringLiteral("SUM(o.status = '3') AS completed");
        if (q.group == Group::Branch)
            return QStringLiteral("o.hd_code AS hdCode, o.br_code AS brCode, o.br_name AS brName, ") + total +
                   QStringLiteral(", ") + slotColumns(q.buckets);
        return QStringLiteral("o.br_code AS brCode, o.st_code AS stCode, o.br_name AS brName, o.hd_code AS hdCode, "
                              "o.st_name AS stName, ") +
               total + QStringLiteral(", ") + slotColumns(q.buckets);
    }
    const QString per = periodOf(QStringLiteral("o.bday"), q.months);
    if (q.group == Group::Store)
        return QStringLiteral("o.br_code AS brCode, o.st_code AS stCode, o.br_name AS brName, o.hd_code AS hdCode, "
                              "o.st_name AS stName, %1 AS period, SUM(o.status <> '') AS orders, "
                              "SUM(o.status = '3') AS completed, "
                              "CAST(TOTAL(CASE WHEN o.status = '3' THEN o.goods ELSE 0 END) AS INTEGER) AS goodsSales, "
                              "SUM(o.status = '3' AND o.pay = 2) AS cardCompleted, "
                              "CAST(TOTAL(CASE WHEN o.status = '3' AND o.pay = 2 THEN o.card ELSE 0 END) AS INTEGER) AS cardAmount")
            .arg(per);
    // An order without a known first completion is an existing customer's.
    const QString isNew = QStringLiteral("(o.status = '3' AND COALESCE(%1 = %2, 0))")
                              .arg(periodOf(QStringLiteral("f.first_day"), q.months), per);
    return QStringLiteral(
               "o.hd_code AS hdCode, o.br_code AS brCode, o.br_name AS brName, %1 AS period, "
               "CAST(TOTAL(CASE WHEN o.status = '3' THEN o.goods ELSE 0 END) AS INTEGER) AS goodsSales, "
               "CAST(TOTAL(CASE WHEN o.status = '3' AND o.cat = 'M' THEN o.goods ELSE 0 END) AS INTEGER) AS martGoodsSales, "
               "CAST(TOTAL(CASE WHEN o.status = '3' AND o.cat = 'R' THEN o.goods ELSE 0 END) AS INTEGER) AS restaurantGoodsSales, "
               "SUM(o.status = '3') AS completed, SUM(o.status = '3' AND o.cat = 'M') AS martCompleted, "
               "SUM(o.status = '3' AND o.cat = 'R') AS restaurantCompleted, "
               "CAST(TOTAL(CASE WHEN o.status = '3' THEN o.service_fee ELSE 0 END) AS INTEGER) AS serviceFees, "
               "CAST(TOTAL(CASE WHEN o.status = '3' THEN o.agency_fee ELSE 0 END) AS INTEGER) AS agencyFees, "
               "SUM(o.status = '3' AND o.pay = 1) AS cashCompleted, SUM(o.status = '3' AND o.pay = 2) AS cardCompleted, "
               "SUM(o.status = '3' AND o.pay = 3) AS mileageCompleted, "
               "SUM(o.status = '3' AND o.pay = 4) AS creditCompleted, "
               "SUM(o.status = '9') AS cancelled, SUM(o.status = '5') AS inquiries, SUM(%2) AS newCustomerCompleted, "
               "SUM(o.status = '3' AND NOT %2) AS existingCustomerCompleted, "
               "COUNT(DISTINCT CASE WHEN %2 THEN o.cust END) AS newCustomers, "
               "(SELECT COUNT(*) FROM firsts f2 WHERE f2.gk = o.gk AND %3 <= %1) AS cumulativeCustomers")
        .arg(per, isNew, periodOf(QStringLiteral("f2.first_day"), q.months));
}

// The orders counted, as the CTE "filled": on the day and month pages each group (branch or
// store) with an order in the range also gets a row of nothing, status "", on the first
// business day of every period of the range, so a period without orders still has its row.
QString filledOrders(const StatQuery& q) {
    if (q.buckets != Slots::None)
        return QStringLiteral("filled AS (SELECT * FROM scoped)");
    const QString step = q.months ? QStringLiteral("'+1 month'") : QStringLiteral("'+1 day'");
    const QString group = q.group == Group::Store ? QStringLiteral("st_code") : QStringLiteral("br_code");
    return QStringLiteral(
               "periods(d) AS (SELECT ? WHERE ? <= ? UNION ALL SELECT date(d, %1) FROM periods "
               "WHERE date(d, %1) <= ?), "
               "groups AS (SELECT * FROM scoped x WHERE %2 BETWEEN ? AND ? GROUP BY x.%3), "
               "filled AS (SELECT * FROM scoped UNION ALL SELECT g.hd_code, g.br_code, g.br_name, g.st_code, "
               "p.d || ' 09:00:00', '', g.kind, '', 0, 0, 0, 0, 0, 0 FROM groups g CROSS JOIN periods p)")
        .arg(step, periodOf(QStringLiteral("date(x.accept_at, '-9 hours')"), q.months), group);
}

// The values of "filled" in their order: the first and last period's first day (twice the
// first), the last again, then the range of the groups' orders.
QStringList filledPeriodParams(const StatQuery& q, const StatValues& v) {
    const QString first = q.months ? v.from + QStringLiteral("-01") : v.from;
    const QString last = q.months ? v.to + QStringLiteral("-01") : v.to;
    return {first, first, last, last, v.from, v.to};
}

std::optional<ProcReply> refusal(const AccessScope& scope, const StatQuery& q, const StatValues& v) {
    const auto refuse = [](const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); };
    if (q.group == Group::Branch) {
        if (scope.reach() == AccessScope::Reach::Stores)
            return refuse(QStringLiteral("지사 통계는 지사 이상의 사용자만 조회할 수 있습니다."));
        if (!scope.mayUseDistributor(v.hd))
            return refuse(QStringLiteral("조회할 수 없는 총판입니다."));
    }
    if (!v.br.isEmpty() && !scope.mayUseBranch(v.br))
        return refuse(QStringLiteral("조회할 수 없는 지사입니다."));
    if (!v.st.isEmpty() && !scope.mayUseStore(v.st))
        return refuse(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!validPeriodValue(v.from, q.months) || !validPeriodValue(v.to, q.months))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("검색기간이 올바르지 않습니다."));
    return std::nullopt;
}

ProcReply statistics(ProcContext& ctx, const StatQuery& q) {
    const StatValues v = valuesOf(ctx, q.group);
    if (std::optional<ProcReply> refused = refusal(ctx.scope, q, v))
        return *refused;
    const bool store = q.group == Group::Store;
    const AccessScope::Condition scope = store ? ctx.scope.storeCondition(QStringLiteral("x"))
                                               : ctx.scope.branchCondition(QStringLiteral("x"));
    QString where = scope.sql;
    QStringList params = scope.params;
    const auto narrow = [&](const QString& condition, const QString& value) {
        if (value.isEmpty())
            return;
        where += QStringLiteral(" AND ") + condition;
        params << value;
    };
    narrow(QStringLiteral("x.hd_code = ?"), v.hd);
    narrow(QStringLiteral("x.br_code = ?"), v.br);
    narrow(QStringLiteral("x.st_code = ?"), v.st);
    narrow(QStringLiteral("x.kind = ?"), v.kind);
    if (store)
        where += QStringLiteral(" AND x.st_code <> ''");
    const QString per = periodOf(QStringLiteral("o.bday"), q.months);
    // A group's rows in period order: a column that is not grouped on (a branch's stores) must
    // not come between the group and its periods.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE scoped AS (SELECT * FROM (SELECT ord_hd_code AS hd_code, ord_br_code AS br_code, "
            "ord_br_name AS br_name, store_group AS st_code, accept_at, status, kind, cust_tel1 AS cust, "
            "CAST(goods_amt AS INTEGER) AS goods, CAST(service_fee AS INTEGER) AS service_fee, "
            "CAST(agency_fee AS INTEGER) AS agency_fee, CAST(card_amt AS INTEGER) AS card, "
            "CAST(credit_amt AS INTEGER) AS credit, CAST(mileage_amt AS INTEGER) AS mileage FROM orders "
            "WHERE accept_at <> '') x WHERE %1), "
            "%2, "
            "o AS (SELECT x.*, %3 AS gk, date(x.accept_at, '-9 hours') AS bday, "
            "CAST(strftime('%H', x.accept_at) AS INTEGER) AS hh, "
            "CAST(strftime('%w', date(x.accept_at, '-9 hours')) AS INTEGER) AS wd, "
            "COALESCE((SELECT category FROM stores s WHERE s.st_code = x.st_code), '') AS cat, "
            "COALESCE((SELECT name FROM stores s WHERE s.st_code = x.st_code), '') AS st_name, "
            "CASE WHEN x.card > 0 THEN 2 WHEN x.credit > 0 THEN 4 WHEN x.mileage > 0 THEN 3 ELSE 1 END "
            "AS pay FROM filled x), "
            "firsts AS (SELECT gk, cust, MIN(bday) AS first_day FROM o WHERE status = '3' AND cust <> '' "
            "GROUP BY gk, cust) "
            "SELECT %4 FROM o LEFT JOIN firsts f ON f.gk = o.gk AND f.cust = o.cust "
            "WHERE %5 BETWEEN ? AND ? GROUP BY o.gk%6 ORDER BY o.gk%6")
            .arg(where, filledOrders(q), store ? QStringLiteral("x.st_code") : QStringLiteral("x.br_code"),
                 figureColumns(q), per, q.buckets == Slots::None ? QStringLiteral(", ") + per : QString());
    if (q.buckets == Slots::None)
        params << filledPeriodParams(q, v);
    params << v.from << v.to;
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

ProcHandler handler(StatQuery q) {
    return [q](ProcContext& ctx) { return statistics(ctx, q); };
}

} // namespace

void registerStatisticsHandlers(HandlerRegistry& registry) {
    const auto add = [&](const char* proc, StatQuery q) {
        registry.add(QString::fromLatin1(proc), AccessRule::loggedIn(), handler(q));
    };
    add("SP_CSC_0805_GET_BR_DAY", {Group::Branch, false, Slots::None});
    add("SP_CSC_0807_GET_BR_MON", {Group::Branch, true, Slots::None});
    add("SP_CSC_0803_GET_BR_HOUR", {Group::Branch, false, Slots::Hours});
    add("SP_CSC_0809_GET_BR_DAYOFWEEK", {Group::Branch, false, Slots::Weekdays});
    add("SP_CSC_0806_GET_ST_DAY", {Group::Store, false, Slots::None});
    add("SP_CSC_0808_GET_ST_MON", {Group::Store, true, Slots::None});
    add("SP_CSC_0804_GET_ST_HOUR", {Group::Store, false, Slots::Hours});
    add("SP_CSC_0810_GET_ST_DAYOFWEEK", {Group::Store, false, Slots::Weekdays});
}
