// The rider window's rider list. What a reply holds is decided by the user logged in on
// the connection; the codes a call carries only narrow it.
#include "core/text/distance.h"
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/rider_filter.h"
#include "demo/server/server_clock.h"

#include <iterator>
#include <optional>

namespace {

// Record columns 0 to 62 as the rider list reads them; columns the client never reads
// stay empty. The resident number goes out masked: its first seven digits and six "*".
// Runs are the rider's completed orders of the current business day and their delivery fees
// (two bound parameters: the day's start and end).
const QString kRecordColumns = QStringList{
    QStringLiteral("r.br_code"), QStringLiteral("b.name"), QStringLiteral("r.rider_code"),
    QStringLiteral("r.handset"), QStringLiteral("r.hd_code"), QStringLiteral("''"), QStringLiteral("r.name"),
    QStringLiteral("r.tel"), QStringLiteral("r.v_account"), QStringLiteral("r.cash"), QStringLiteral("''"),
    QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("r.reg_date"), QStringLiteral("r.status"),
    QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("r.staff_no"),
    QStringLiteral("r.memo"), QStringLiteral("r.grade"), QStringLiteral("''"), QStringLiteral("''"),
    QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"),
    QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"),
    QStringLiteral("''"), QStringLiteral("r.lock_min"), QStringLiteral("r.dispatch_count"),
    QStringLiteral("r.group_penalty"), QStringLiteral("r.group_delivery"), QStringLiteral("r.group_service"),
    QStringLiteral("r.group_deduction"), QStringLiteral("r.card_terminal"), QStringLiteral("r.car_no"),
    QStringLiteral("CASE WHEN r.resident_no = '' THEN '' ELSE substr(r.resident_no, 1, 7) || '******' END"),
    QStringLiteral("r.licence_no"), QStringLiteral("r.insurance_no"), QStringLiteral("r.address"),
    QStringLiteral("''"), QStringLiteral("r.drive_state"),
    QStringLiteral("CASE WHEN r.status = 0 THEN '정상' WHEN r.status IN (10, 30, 40) THEN '정지' "
                   "WHEN r.status = 50 THEN '퇴직' ELSE '' END"),
    QStringLiteral("COALESCE(g1.name, '')"), QStringLiteral("COALESCE(g2.name, '')"),
    QStringLiteral("COALESCE(g3.name, '')"), QStringLiteral("COALESCE(g4.name, '')"),
    QStringLiteral("COALESCE(runs.n, 0)"), QStringLiteral("COALESCE(runs.amount, 0)"), QStringLiteral("r.work_hours"), QStringLiteral("r.leave_date"),
    QStringLiteral("r.v_bank_name"), QStringLiteral("r.rating_avg"), QStringLiteral("r.photo_yn"),
    QStringLiteral("r.cash_limit"), QStringLiteral("r.out_bank_code"), QStringLiteral("r.out_account"),
    QStringLiteral("r.out_holder"), QStringLiteral("r.deposit")}.join(QStringLiteral(", "));

// The current business day's bounds, as two bound parameters.
QStringList businessDayBounds(Db& db) {
    const QDateTime dayStart(businessDayOf(koreaNow(db)), QTime(9, 0));
    return {dayStart.toString(kServerStampFormat), dayStart.addDays(1).toString(kServerStampFormat)};
}

// Narrows a query by one of the request's values: "AND condition" bound to it, when the user
// typed one.
void narrowBy(ProcContext& ctx, QString& sql, QStringList& params, int value, const QString& condition) {
    const QString v = ctx.value(value).trimmed();
    if (v.isEmpty())
        return;
    sql += QStringLiteral(" AND ") + condition;
    params.append(v);
}

// Values: distributor, branch, name, staff number, telephone, status, the four group
// numbers, vehicle.
ProcReply riderList(ProcContext& ctx) {
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    QString sql = QStringLiteral("SELECT ") + kRecordColumns +
                  QStringLiteral(" FROM riders r JOIN branches b ON b.br_code = r.br_code "
                                 "LEFT JOIN rider_groups g1 ON g1.group_no = r.group_penalty "
                                 "LEFT JOIN rider_groups g2 ON g2.group_no = r.group_delivery "
                                 "LEFT JOIN rider_groups g3 ON g3.group_no = r.group_service "
                                 "LEFT JOIN rider_groups g4 ON g4.group_no = r.group_deduction "
                                 "LEFT JOIN (SELECT rider_code, COUNT(*) AS n, "
                                 "CAST(TOTAL(CAST(agency_fee AS INTEGER)) AS INTEGER) AS amount FROM orders "
                                 "WHERE status = '3' AND accept_at >= ? AND accept_at < ? AND rider_code IN "
                                 "(SELECT rs.rider_code FROM riders rs WHERE ") +
                  ctx.scope.branchCondition(QStringLiteral("rs")).sql +
                  QStringLiteral(") GROUP BY rider_code) runs ON runs.rider_code = r.rider_code WHERE ") + scope.sql;
    // The day's runs of the caller's riders only, summed so that no amount can overflow.
    QStringList params = businessDayBounds(ctx.db) + ctx.scope.branchCondition(QStringLiteral("rs")).params +
                         scope.params;
    const auto narrow = [&](int value, const QString& condition) { narrowBy(ctx, sql, params, value, condition); };
    narrow(0, QStringLiteral("r.hd_code = ?"));
    narrow(1, QStringLiteral("r.br_code = ?"));
    narrow(2, QStringLiteral("instr(r.name, ?) > 0"));
    narrow(3, QStringLiteral("r.staff_no = ?"));
    // A telephone value matches the digits of the handset or of the contact number.
    const QString tel = ctx.value(4).trimmed();
    if (!tel.isEmpty()) {
        sql += QStringLiteral(" AND (instr(replace(r.handset, '-', ''), ?) > 0 OR "
                              "instr(replace(r.tel, '-', ''), ?) > 0)");
        params << tel << tel;
    }
    const QString status = riderStatusCondition(ctx.value(5).trimmed(), QStringLiteral("r"));
    if (!status.isEmpty())
        sql += QStringLiteral(" AND ") + status;
    narrow(6, QStringLiteral("r.group_penalty = ?"));
    narrow(7, QStringLiteral("r.group_delivery = ?"));
    narrow(8, QStringLiteral("r.group_service = ?"));
    narrow(9, QStringLiteral("r.group_deduction = ?"));
    narrow(10, QStringLiteral("instr(r.car_no, ?) > 0"));
    sql += QStringLiteral(" ORDER BY r.br_code, r.rider_code");
    return ProcReply::rowsOf(ctx.db.query(sql, params));
}

// The rider board: the riders the user's organisation reaches, narrowed by staff number,
// name, handset and contact number, with the day's completed, dispatched and picked-up
// orders. Values: distributor, branch, store, call centre, level (the scope decides, not
// these), then the four search texts.
ProcReply riderBoard(ProcContext& ctx) {
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    QString sql = QStringLiteral(
        "SELECT printf('%02d', r.status), r.br_code, b.name, r.staff_no, r.rider_code, r.name, r.handset, r.tel, "
        "r.work_state, r.drive_state, r.location, COALESCE(d.done, 0), COALESCE(d.sent, 0), COALESCE(d.picked, 0), "
        "r.cash, printf('%02d', r.status), r.pos_x, r.pos_y, r.road_factor "
        "FROM riders r JOIN branches b ON b.br_code = r.br_code "
        "LEFT JOIN (SELECT rider_code, SUM(status = '3') AS done, SUM(status IN ('2', '4', '17')) AS sent, "
        "SUM(status = '13') AS picked FROM orders WHERE accept_at >= ? AND accept_at < ? GROUP BY rider_code) d "
        "ON d.rider_code = r.rider_code WHERE ");
    sql += scope.sql;
    QStringList params = businessDayBounds(ctx.db) + scope.params;
    const auto narrow = [&](int value, const QString& condition) { narrowBy(ctx, sql, params, value, condition); };
    narrow(5, QStringLiteral("r.staff_no = ?"));
    narrow(6, QStringLiteral("instr(r.name, ?) > 0"));
    narrow(7, QStringLiteral("instr(replace(r.handset, '-', ''), ?) > 0"));
    narrow(8, QStringLiteral("instr(replace(r.tel, '-', ''), ?) > 0"));
    sql += QStringLiteral(" ORDER BY r.br_code, r.rider_code");
    return ProcReply::rowsOf(ctx.db.query(sql, params));
}

// The order as the dispatch procedures read it, when the user's organisation reaches it.
struct ScopedOrder {
    QString status, ordHd, ordBr, perfBr, destX, destY, store;
};

std::optional<ScopedOrder> scopedOrder(ProcContext& ctx, const QString& orderNo) {
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const DbRows rows = ctx.db.query(
        QStringLiteral("SELECT o.status, o.ord_hd_code, o.ord_br_code, o.perf_br_code, o.dest_x, o.dest_y, "
                       "CASE WHEN o.agency_st_code <> '' THEN o.agency_st_code ELSE o.perf_st_code END "
                       "FROM orders o WHERE o.order_no = ? AND ") +
            scope.sql,
        QStringList{orderNo} + scope.params);
    if (rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.first();
    return ScopedOrder{r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5), r.at(6)};
}

const QString kOrderOutOfScope = QStringLiteral("주문을 찾을 수 없거나 다른 업체의 주문입니다.");

// The riders who may take one order: every rider of its performing branch (the ordering
// branch when it has none), whatever branch codes the call carries, with the road distance
// to the order's destination in column 18. Values: order number, kind, store, branch.
ProcReply targetList(ProcContext& ctx) {
    const std::optional<ScopedOrder> order = scopedOrder(ctx, ctx.value(0).trimmed());
    if (!order)
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    const QString branch = order->perfBr.isEmpty() ? order->ordBr : order->perfBr;
    DbRows rows = ctx.db.query(
        QStringLiteral("SELECT printf('%02d', r.status), r.br_code, b.name, r.staff_no, r.rider_code, r.name, "
                       "r.handset, r.tel, r.work_state, r.drive_state, r.location, '', '', '', r.cash, '', r.pos_x, "
                       "r.pos_y, r.road_factor FROM riders r JOIN branches b ON b.br_code = r.br_code "
                       "WHERE r.br_code = ? ORDER BY r.rider_code"),
        {branch});
    for (QStringList& row : rows)
        row[18] = QString::number(
            GetRoadDistanceKm(row.at(16), row.at(17), order->destX, order->destY, row.at(18)), 'f', 1);
    return ProcReply::rowsOf(rows);
}

// The riders who asked for an order: the state name, branch and rider code, the rider's
// number and name, when they asked, and in columns 15 and 16 the rider's status code and
// working state. Values: order number.
ProcReply catchList(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    if (!scopedOrder(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT r.drive_state, r.br_code, r.rider_code, r.staff_no, r.name, q.asked_at, '', '', '', "
                       "'', '', '', '', '', '', printf('%02d', r.status), r.work_state FROM rider_requests q "
                       "JOIN riders r ON r.rider_code = q.rider_code WHERE q.order_no = ? ORDER BY q.asked_at"),
        {orderNo}));
}

// What a write refuses before it touches the order: an order outside the user's organisation,
// and a current status that is no longer the stored one (another desk moved it meanwhile).
std::optional<ProcReply> refuseOrderWrite(const std::optional<ScopedOrder>& order, const QString& current) {
    if (!order)
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    if (order->status.trimmed() != current.trimmed())
        return ProcReply::fail(QStringLiteral("-2"),
                               QStringLiteral("주문의 상태가 이미 바뀌었습니다(현재 상태 %1). 다시 조회하여 주십시오.")
                                   .arg(order->status));
    return std::nullopt;
}

// The history row of a write; the history's rider columns name the rider of a dispatch.
void appendHistory(ProcContext& ctx, const QString& orderNo, const ScopedOrder& order, const QString& now,
                   const QString& status, const QString& text, const QStringList& rider = {}) {
    const QString handler = ctx.db.scalar(QStringLiteral("SELECT name FROM users WHERE user_id = ?"),
                                          {ctx.session.userId});
    ctx.db.run(QStringLiteral("INSERT INTO order_history(order_no, seq, hd_code, br_code, st_code, changed_at, status, "
                              "handler, handler_unit, handler_tel, change_text, rider_name, rider_no, terminal, contact) "
                              "VALUES(?, (SELECT IFNULL(MAX(seq), 0) + 1 FROM order_history WHERE order_no = ?), "
                              "?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?)"),
               {orderNo, orderNo, order.ordHd, order.ordBr, order.store, now, status,
                handler.isEmpty() ? ctx.session.userId : handler, text, rider.value(0), rider.value(1),
                rider.value(2), rider.value(3)});
}

bool isStatusCode(const QString& text) {
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && code >= 1 && code <= 19;
}

// Values: order number, new status, user id (the session's user is the one recorded),
// current status.
ProcReply changeStatus(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    const QString status = ctx.value(1).trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(order, ctx.value(3)))
        return *refused;
    if (!isStatusCode(status))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("알 수 없는 상태 코드입니다: ") + status);
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET status = ?, modifier = ?, last_update = ?, changed_at = ? "
                              "WHERE order_no = ?"),
               {status, ctx.session.userId, now, now, orderNo});
    appendHistory(ctx, orderNo, *order, now, status, QStringLiteral("상태 변경"));
    tx.commit();
    return ProcReply();
}

// The cancel reasons by the code the cancel dialog sends ("01" to "10").
const char* const kCancelReasons[] = {"통화안됨", "접수실수", "고객취소", "미성년자", "고객없음",
                                      "기타",     "상품없음", "연습오더", "매장변경", "배달지연"};

// Values: order number, reason code, reason text, user id (the session's user is the one
// recorded), current status. The board offers its cancel only to store users and to holders
// of menu right 20106, so nobody else may cancel.
ProcReply cancelOrder(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(order, ctx.value(4)))
        return *refused;
    if (!server_menus::isStoreLevel(ctx.scope.level()) && !ctx.scope.hasMenu(20106))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("주문을 취소할 권한이 없는 사용자입니다. (메뉴 020106)"));
    if (order->status.trimmed() == QLatin1String("9"))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("이미 취소된 주문입니다."));
    bool isNumber = false;
    const int reason = ctx.value(1).trimmed().toInt(&isNumber);
    if (!isNumber || reason < 1 || reason > int(std::size(kCancelReasons)))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("알 수 없는 취소 사유 코드입니다: ") + ctx.value(1));
    const QString reasonName = QString::fromUtf8(kCancelReasons[reason - 1]);
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET status = '9', cancel_at = ?, cancel_reason = ?, cancel_memo = ?, "
                              "modifier = ?, last_update = ?, changed_at = ? WHERE order_no = ?"),
               {now, reasonName, ctx.value(2), ctx.session.userId, now, now, orderNo});
    appendHistory(ctx, orderNo, *order, now, QStringLiteral("9"), QStringLiteral("주문 취소: ") + reasonName);
    tx.commit();
    return ProcReply();
}

// Values: order number, rider code, user id, dispatch code ("4" forced, "17" immediate or
// re-dispatch), current status.
ProcReply dispatchOrder(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    const QString riderCode = ctx.value(1).trimmed();
    const QString code = ctx.value(3).trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(order, ctx.value(4)))
        return *refused;
    if (code != QLatin1String("4") && code != QLatin1String("17"))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("배차 구분이 올바르지 않습니다: ") + code);
    const DbRows riders = ctx.db.query(
        QStringLiteral("SELECT r.name, r.staff_no, r.handset, r.tel, r.hd_code, h.name, r.br_code, b.name "
                       "FROM riders r JOIN branches b ON b.br_code = r.br_code "
                       "JOIN distributors h ON h.hd_code = r.hd_code WHERE r.rider_code = ?"),
        {riderCode});
    // A rider of the order's own branches, or of a branch the user reaches.
    if (riders.isEmpty() || !(ctx.scope.mayUseBranch(riders.first().at(6)) || riders.first().at(6) == order->perfBr ||
                              riders.first().at(6) == order->ordBr))
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("배차할 수 없는 기사입니다(다른 업체 소속이거나 없는 "
                                                                    "기사): ") + riderCode);
    const QStringList& r = riders.first();
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET status = ?, dispatch_at = ?, rider_code = ?, rider_name = ?, "
                              "rider_tel = ?, rider_no = ?, real_dispatch = 'Y', rider_hd_code = ?, rider_hd_name = ?, "
                              "rider_br_code = ?, rider_br_name = ?, modifier = ?, last_update = ?, changed_at = ? "
                              "WHERE order_no = ?"),
               {code, now, riderCode, r.at(0), r.at(2), r.at(1), r.at(4), r.at(5), r.at(6), r.at(7),
                ctx.session.userId, now, now, orderNo});
    ctx.db.run(QStringLiteral("DELETE FROM rider_requests WHERE order_no = ?"), {orderNo});
    appendHistory(ctx, orderNo, *order, now, code, QStringLiteral("배차"), {r.at(0), r.at(1), r.at(2), r.at(3)});
    tx.commit();
    return ProcReply();
}

} // namespace

QString riderStatusCondition(const QString& statusCode, const QString& alias) {
    if (statusCode.isEmpty())
        return QString();
    if (statusCode == QLatin1String("01"))
        return alias + QStringLiteral(".status = 0");
    if (statusCode == QLatin1String("02"))
        return alias + QStringLiteral(".status IN (10, 30, 40)");
    if (statusCode == QLatin1String("03"))
        return alias + QStringLiteral(".status = 50");
    return QStringLiteral("1 = 0");
}

void registerRiderHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0407_GET_WK_LIST"), AccessRule::loggedIn(), riderList);
    // The rider board, the pick dialog's lists and the two order writes: the click dispatch
    // needs no menu right, so the organisation and the stored status are what guards them.
    registry.add(QStringLiteral("SP_CSC_0106_V_20131205"), AccessRule::loggedIn(), riderBoard);
    registry.add(QStringLiteral("SP_CSC_0224_GET_TARGET_LIST"), AccessRule::loggedIn(), targetList);
    registry.add(QStringLiteral("SP_CSC_0214_GET_CATCH_LIST"), AccessRule::loggedIn(), catchList);
    registry.add(QStringLiteral("SP_CSC_0209_V_20130927"), AccessRule::loggedIn(), changeStatus);
    registry.add(QStringLiteral("SP_CSC_0208_V_20130927"), AccessRule::loggedIn(), cancelOrder);
    registry.add(QStringLiteral("SP_CSC_0213_V_20130927"), AccessRule::loggedIn(), dispatchOrder);
}
