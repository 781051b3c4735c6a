// The rider window's reports: the riders' profit over a period, one rider's profit detail
// (its cash ledger rows) and the monthly attendance. The riders reported are those in the
// scope of the user logged in on the connection; the codes a call carries only narrow it.
#include "demo/server/access_scope.h"
#include "demo/server/rider_filter.h"
#include "demo/server/select_columns.h"
#include "demo/server/server_clock.h"

#include <QHash>
#include <algorithm>

namespace {

// "yyyy-MM-dd HH:mm:ss" of a "yyyymmddhhnnss" bound; empty when it is not a moment.
QString stampOf(const QString& bound) {
    const QDateTime t = QDateTime::fromString(bound.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(kServerStampFormat) : QString();
}

ProcReply badPeriod() { return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회기간이 올바르지 않습니다.")); }

// The riders (alias r) of the session's scope that distributor, branch and status narrow.
struct RiderWhere {
    QString sql;
    QStringList params;

    void narrow(const QString& value, const QString& condition) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + condition;
        params.append(value);
    }
};

RiderWhere riderWhere(ProcContext& ctx) {
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    RiderWhere w{scope.sql, scope.params};
    w.narrow(ctx.field(u"hdCode").trimmed(), QStringLiteral("r.hd_code = ?"));
    w.narrow(ctx.field(u"brCode").trimmed(), QStringLiteral("r.br_code = ?"));
    const QString status = riderStatusCondition(ctx.field(u"statusCode").trimmed(), QStringLiteral("r"));
    if (!status.isEmpty())
        w.sql += QStringLiteral(" AND ") + status;
    return w;
}

// The bounds are moments "yyyymmdd090000"; the criterion kind is "1" name, "2" staff number,
// "3" telephone. One row per rider: current cash, the orders
// completed in [from, to), their service and delivery-agency fees, the commissions the ledger
// took on those same orders (kind 3 on the service fee; kinds 2 and 4, delivery and quick, on
// the delivery-agency fee, which the fees column sums for both; negative), the branch code and the goods price of
// the completed orders paid in cash. Commissions of runs outside the period's completions
// belong to no row of the report: a rider without a completed order earned nothing.
ProcReply riderProfit(ProcContext& ctx) {
    const QString from = stampOf(ctx.field(u"startDate"));
    const QString to = stampOf(ctx.field(u"endDate"));
    if (from.isEmpty() || to.isEmpty())
        return badPeriod();
    RiderWhere w = riderWhere(ctx);
    const QString kind = ctx.field(u"criterionKind").trimmed();
    const QString text = ctx.field(u"criterionText").trimmed();
    if (kind == QLatin1String("1"))
        w.narrow(text, QStringLiteral("instr(r.name, ?) > 0"));
    else if (kind == QLatin1String("2"))
        w.narrow(text, QStringLiteral("r.staff_no = ?"));
    else if (kind == QLatin1String("3"))
        w.narrow(QString(text).remove(QLatin1Char('-')), QStringLiteral("instr(replace(r.handset, '-', ''), ?) > 0"));
    const QString sql = QStringLiteral(
        "WITH done AS (SELECT rider_code, COUNT(*) AS n, CAST(TOTAL(CAST(service_fee AS INTEGER)) AS INTEGER) AS service, "
        "  CAST(TOTAL(CAST(agency_fee AS INTEGER)) AS INTEGER) AS agency, CAST(TOTAL(CASE WHEN CAST(cash_amt AS INTEGER) > 0 "
        "  THEN CAST(goods_amt AS INTEGER) ELSE 0 END) AS INTEGER) AS cash_goods FROM orders WHERE status = '3' "
        "  AND complete_at >= ? AND complete_at < ? GROUP BY rider_code), "
        "cut AS (SELECT l.rider_code, SUM(CASE WHEN l.kind = '3' THEN l.amount ELSE 0 END) AS service, "
        "  SUM(CASE WHEN l.kind IN ('2', '4') THEN l.amount ELSE 0 END) AS agency FROM rider_cash_ledger l "
        "  WHERE l.order_no <> '' AND EXISTS (SELECT 1 FROM orders o WHERE o.order_no = l.order_no "
        "  AND o.rider_code = l.rider_code AND o.status = '3' AND o.complete_at >= ? AND o.complete_at < ?) "
        "  GROUP BY l.rider_code) "
        "SELECT b.name AS brName, r.staff_no AS staffNo, r.rider_code AS riderCode, r.name AS riderName, "
        "  r.cash AS cash, IFNULL(d.n, 0) AS completedOrders, IFNULL(d.service, 0) AS serviceFees, "
        "  IFNULL(d.agency, 0) AS deliveryFees, IFNULL(c.service, 0) AS serviceCommission, "
        "  IFNULL(c.agency, 0) AS deliveryCommission, r.br_code AS brCode, IFNULL(d.cash_goods, 0) AS cashGoodsAmount "
        "FROM riders r JOIN branches b ON b.br_code = r.br_code LEFT JOIN done d ON d.rider_code = r.rider_code "
        "LEFT JOIN cut c ON c.rider_code = r.rider_code WHERE ") + w.sql +
                      QStringLiteral(" ORDER BY r.br_code, r.rider_code");
    return ProcReply::rowsOf(ctx.namedRows(sql, QStringList{from, to, from, to} + w.params));
}

// The bounds are moments "yyyymmddhhnnss". The rider's ledger rows in [start, end) with the
// balance after each.
ProcReply riderProfitDetail(ProcContext& ctx) {
    const QString from = stampOf(ctx.field(u"startDate"));
    const QString to = stampOf(ctx.field(u"endDate"));
    if (from.isEmpty() || to.isEmpty())
        return badPeriod();
    const QString branch = ctx.field(u"brCode").trimmed();
    const QString rider = ctx.field(u"riderCode").trimmed();
    const DbRows found =
        ctx.db.query(QStringLiteral("SELECT br_code FROM riders WHERE rider_code = ?"), {rider});
    if (found.isEmpty() || found.first().at(0) != branch || !ctx.scope.mayUseBranch(branch))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("조회할 수 없는 기사입니다."));
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT l.at AS movedAt, l.item AS item, l.amount AS amount, l.balance AS balance, "
                       "l.order_no AS orderNo, COALESCE(u.name, l.handler) AS handlerName FROM rider_cash_ledger l LEFT JOIN users u ON u.user_id = l.handler "
                       "WHERE l.rider_code = ? AND l.at >= ? AND l.at < ? ORDER BY l.at, l.seq"),
        {rider, from, to}));
}

// ---- Attendance ----

// The hour window as spans of the business day (hours after its 09:00): positions FF to TT
// of "09" ... "23", "00" ... "08", both included; FF after TT goes round the day's end.
QList<std::pair<int, int>> windowSpans(const QString& windowText) {
    const QStringList parts = windowText.split(QLatin1Char(','));
    bool okFrom = false;
    bool okTo = false;
    int from = parts.value(0).trimmed().toInt(&okFrom);
    int to = parts.value(1).trimmed().toInt(&okTo);
    if (!okFrom || !okTo || from < 0 || from > 23 || to < 0 || to > 23) {
        from = 0;
        to = 23;
    }
    if (from <= to)
        return {{from, to + 1}};
    return {{from, 24}, {0, to + 1}};
}

qint64 overlapSeconds(const QDateTime& a0, const QDateTime& a1, const QDateTime& b0, const QDateTime& b1) {
    const QDateTime start = std::max(a0, b0);
    const QDateTime end = std::min(a1, b1);
    return start < end ? start.secsTo(end) : 0;
}

QString minutesText(qint64 seconds) { return QString::number(double(seconds) / 60.0, 'g', 12); }

// The period's days (yyyymmdd) both included, the hour window "FF,TT,". One row per rider and
// business day with a check-in: check-in and check-out (empty while none), the orders the
// rider completed in that business day and the minutes from check-in to check-out, and both
// again inside the hour window.
ProcReply riderAttendance(ProcContext& ctx) {
    const QDate first = QDate::fromString(ctx.field(u"startDate").trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate last = QDate::fromString(ctx.field(u"endDate").trimmed(), QStringLiteral("yyyyMMdd"));
    if (!first.isValid() || !last.isValid() || last < first || first.daysTo(last) > 62)
        return badPeriod();
    const RiderWhere w = riderWhere(ctx);
    const QString start = QDateTime(first, QTime(9, 0)).toString(kServerStampFormat);
    const QString end = QDateTime(last.addDays(1), QTime(9, 0)).toString(kServerStampFormat);
    const DbRows shifts = ctx.db.query(
        QStringLiteral("SELECT b.name, r.name, r.staff_no, a.check_in, a.check_out, r.rider_code "
                       "FROM rider_attendance a JOIN riders r ON r.rider_code = a.rider_code "
                       "JOIN branches b ON b.br_code = r.br_code WHERE a.check_in >= ? AND a.check_in < ? AND ") +
            w.sql + QStringLiteral(" ORDER BY r.br_code, r.rider_code, a.check_in"),
        QStringList{start, end} + w.params);
    QHash<QString, QList<QDateTime>> completions;
    for (const QStringList& o : ctx.db.query(
             QStringLiteral("SELECT rider_code, complete_at FROM orders WHERE status = '3' AND complete_at >= ? "
                            "AND complete_at < ?"),
             {start, end}))
        completions[o.at(0)].append(QDateTime::fromString(o.at(1), kServerStampFormat));
    const QList<std::pair<int, int>> spans = windowSpans(ctx.field(u"hourWindow"));
    DbRows rows;
    for (const QStringList& s : shifts) {
        const QDateTime in = QDateTime::fromString(s.at(3), kServerStampFormat);
        const QDateTime out = QDateTime::fromString(s.at(4), kServerStampFormat);
        const QDate day = businessDayOf(in);
        const QDateTime dayStart(day, QTime(9, 0));
        int done = 0;
        int windowDone = 0;
        for (const QDateTime& at : completions.value(s.at(5))) {
            if (at < dayStart || at >= dayStart.addDays(1))
                continue;
            ++done;
            const int hour = int(dayStart.secsTo(at) / 3600);
            windowDone += std::any_of(spans.begin(), spans.end(),
                                      [hour](const auto& span) { return hour >= span.first && hour < span.second; });
        }
        qint64 worked = 0;
        qint64 windowWorked = 0;
        if (out.isValid() && in < out) {
            worked = in.secsTo(out);
            for (const auto& span : spans)
                windowWorked +=
                    overlapSeconds(in, out, dayStart.addSecs(span.first * 3600), dayStart.addSecs(span.second * 3600));
        }
        rows.append(ctx.row()
                        .set(u"brName", s.at(0))
                        .set(u"riderName", s.at(1))
                        .set(u"staffNo", s.at(2))
                        .set(u"day", day.toString(QStringLiteral("yyyy-MM-dd")))
                        .set(u"checkIn", s.at(3))
                        .set(u"checkOut", s.at(4))
                        .set(u"completedOrders", QString::number(done))
                        .set(u"workedMinutes", minutesText(worked))
                        .set(u"riderCode", s.at(5))
                        .set(u"windowCompletedOrders", QString::number(windowDone))
                        .set(u"windowWorkedMinutes", minutesText(windowWorked))
                        .take());
    }
    return ProcReply::rowsOf(rows);
}

} // namespace

void registerRiderReportHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0431_V_20140206"), AccessRule::loggedIn(), riderProfit);
    registry.add(QStringLiteral("SP_CSC_0432_GET_WK_PROFIT_DTIL"), AccessRule::loggedIn(), riderProfitDetail);
    registry.add(QStringLiteral("SP_CSC_0433_V_20140318"), AccessRule::loggedIn(), riderAttendance);
}
