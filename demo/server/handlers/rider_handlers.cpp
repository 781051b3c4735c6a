// The rider window's rider list. What a reply holds is decided by the user logged in on
// the connection; the codes a call carries only narrow it.
#include "demo/server/access_scope.h"
#include "demo/server/order_cash.h"
#include "demo/server/rider_commission.h"
#include "demo/server/order_store.h"
#include "demo/server/rider_distance.h"
#include "demo/server/rider_filter.h"
#include "demo/server/select_columns.h"
#include "demo/server/server_clock.h"

#include <iterator>
#include <optional>

namespace {

// The rider record as the rider list reads it; columns the client never reads stay empty.
// The resident number goes out masked: its first seven digits and six "*". Runs are the
// rider's completed orders of the current business day and their delivery fees (two bound
// parameters: the day's start and end).
const QString kRecordColumns = selectColumns({
    {"r.br_code", "brCode"}, {"b.name", "brName"}, {"r.rider_code", "riderCode"}, {"r.handset", "handset"},
    {"r.hd_code", "hdCode"}, {"''", "spare05"}, {"r.name", "riderName"}, {"r.tel", "mobile"},
    {"r.v_account", "vAccount"}, {"r.cash", "cash"}, {"''", "spare10"}, {"''", "spare11"}, {"''", "spare12"},
    {"r.reg_date", "joinDate"}, {"r.status", "statusCode"}, {"''", "spare15"}, {"''", "spare16"},
    {"''", "spare17"}, {"r.staff_no", "staffNo"}, {"r.memo", "memo"}, {"r.grade", "grade"}, {"''", "spare21"},
    {"''", "spare22"}, {"''", "spare23"}, {"''", "spare24"}, {"''", "spare25"}, {"''", "spare26"},
    {"''", "spare27"}, {"''", "spare28"}, {"''", "spare29"}, {"''", "spare30"}, {"''", "spare31"},
    {"r.lock_min", "lockMinutes"}, {"r.dispatch_count", "simultaneousDispatches"},
    {"r.group_penalty", "penaltyGroupNo"}, {"r.group_delivery", "deliveryGroupNo"},
    {"r.group_service", "serviceGroupNo"}, {"r.group_deduction", "deductionGroupNo"},
    {"r.card_terminal", "cardTerminal"}, {"r.car_no", "carNo"},
    {"CASE WHEN r.resident_no = '' THEN '' ELSE substr(r.resident_no, 1, 7) || '******' END", "residentNo"},
    {"r.licence_no", "licenceNo"}, {"r.insurance_no", "insuranceNo"}, {"r.address", "address"},
    {"''", "spare44"}, {"r.drive_state", "driveState"},
    {"CASE WHEN r.status = 0 THEN '정상' WHEN r.status IN (10, 30, 40) THEN '정지' "
     "WHEN r.status = 50 THEN '퇴직' ELSE '' END", "statusText"},
    {"COALESCE(g1.name, '')", "penaltyGroupName"}, {"COALESCE(g2.name, '')", "deliveryGroupName"},
    {"COALESCE(g3.name, '')", "serviceGroupName"}, {"COALESCE(g4.name, '')", "deductionGroupName"},
    {"COALESCE(runs.n, 0)", "runs"}, {"COALESCE(runs.amount, 0)", "runAmount"}, {"r.work_hours", "workHours"},
    {"r.leave_date", "leaveDate"}, {"r.v_bank_name", "vBankName"}, {"r.rating_avg", "ratingAverage"},
    {"r.photo_yn", "photoFlag"}, {"r.cash_limit", "cashLimit"}, {"r.out_bank_code", "outBankCode"},
    {"r.out_account", "outAccount"}, {"r.out_holder", "outHolder"}, {"r.deposit", "deposit"}});

// The current business day's bounds, as two bound parameters.
QStringList businessDayBounds(Db& db) {
    const QDateTime dayStart(businessDayOf(koreaNow(db)), QTime(9, 0));
    return {dayStart.toString(kServerStampFormat), dayStart.addDays(1).toString(kServerStampFormat)};
}

// Narrows a query by one of the request's values: "AND condition" bound to it, when the user
// typed one.
void narrowBy(ProcContext& ctx, QString& sql, QStringList& params, QAnyStringView value, const QString& condition) {
    const QString v = ctx.field(value).trimmed();
    if (v.isEmpty())
        return;
    sql += QStringLiteral(" AND ") + condition;
    params.append(v);
}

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
    const auto narrow = [&](QAnyStringView value, const QString& condition) {
        narrowBy(ctx, sql, params, value, condition);
    };
    narrow(u"hdCode", QStringLiteral("r.hd_code = ?"));
    narrow(u"brCode", QStringLiteral("r.br_code = ?"));
    narrow(u"riderName", QStringLiteral("instr(r.name, ?) > 0"));
    narrow(u"staffNo", QStringLiteral("r.staff_no = ?"));
    // A telephone value matches the digits of the handset or of the contact number.
    const QString tel = ctx.field(u"telephone").trimmed();
    if (!tel.isEmpty()) {
        sql += QStringLiteral(" AND (instr(replace(r.handset, '-', ''), ?) > 0 OR "
                              "instr(replace(r.tel, '-', ''), ?) > 0)");
        params << tel << tel;
    }
    const QString status = riderStatusCondition(ctx.field(u"statusCode").trimmed(), QStringLiteral("r"));
    if (!status.isEmpty())
        sql += QStringLiteral(" AND ") + status;
    narrow(u"penaltyGroupNo", QStringLiteral("r.group_penalty = ?"));
    narrow(u"deliveryGroupNo", QStringLiteral("r.group_delivery = ?"));
    narrow(u"serviceGroupNo", QStringLiteral("r.group_service = ?"));
    narrow(u"deductionGroupNo", QStringLiteral("r.group_deduction = ?"));
    narrow(u"carNo", QStringLiteral("instr(r.car_no, ?) > 0"));
    sql += QStringLiteral(" ORDER BY r.br_code, r.rider_code");
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

// The rider board: the riders the user's organisation reaches, narrowed by staff number,
// name, handset and contact number, with the day's completed, dispatched and picked-up
// orders. The distributor, branch, store, call centre and level the call carries are not
// read: the scope decides.
ProcReply riderBoard(ProcContext& ctx) {
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    const AccessScope::Condition ridersInScope = ctx.scope.branchCondition(QStringLiteral("rs"));
    QString sql = QStringLiteral("SELECT ") +
                  selectColumns({{"printf('%02d', r.status)", "statusCode"}, {"r.br_code", "brCode"},
                                 {"b.name", "brName"}, {"r.staff_no", "staffNo"}, {"r.rider_code", "riderCode"},
                                 {"r.name", "riderName"}, {"r.handset", "handset"}, {"r.tel", "mobile"},
                                 {"r.work_state", "workState"}, {"r.drive_state", "driveState"},
                                 {"r.location", "location"}, {"COALESCE(d.done, 0)", "completedToday"},
                                 {"COALESCE(d.sent, 0)", "dispatchedToday"}, {"COALESCE(d.picked, 0)", "pickedUpToday"},
                                 {"r.cash", "cash"}, {"printf('%02d', r.status)", "spare15"}, {"r.pos_x", "posX"},
                                 {"r.pos_y", "posY"}, {"r.road_factor", "roadFactor"}}) +
                  QStringLiteral(" FROM riders r JOIN branches b ON b.br_code = r.br_code "
        "LEFT JOIN (SELECT rider_code, SUM(status = '3') AS done, SUM(status IN ('2', '4', '17')) AS sent, "
        "SUM(status = '13') AS picked FROM orders WHERE accept_at >= ? AND accept_at < ? AND rider_code IN "
        "(SELECT rs.rider_code FROM riders rs WHERE ") +
                  ridersInScope.sql +
                  QStringLiteral(") GROUP BY rider_code) d ON d.rider_code = r.rider_code WHERE ");
    sql += scope.sql;
    // Each rider's orders of the day are read from the index by rider (orders_rider_day), already
    // in rider order: a day of a hundred thousand orders is neither looked up row by row nor sorted.
    QStringList params = businessDayBounds(ctx.db) + ridersInScope.params + scope.params;
    const auto narrow = [&](QAnyStringView value, const QString& condition) {
        narrowBy(ctx, sql, params, value, condition);
    };
    narrow(u"staffNo", QStringLiteral("r.staff_no = ?"));
    narrow(u"riderName", QStringLiteral("instr(r.name, ?) > 0"));
    narrow(u"handset", QStringLiteral("instr(replace(r.handset, '-', ''), ?) > 0"));
    narrow(u"mobile", QStringLiteral("instr(replace(r.tel, '-', ''), ?) > 0"));
    sql += QStringLiteral(" ORDER BY r.br_code, r.rider_code");
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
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
// to the order's destination.
ProcReply targetList(ProcContext& ctx) {
    const std::optional<ScopedOrder> order = scopedOrder(ctx, ctx.field(u"orderNo").trimmed());
    if (!order)
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    const QString branch = order->perfBr.isEmpty() ? order->ordBr : order->perfBr;
    const QString sql =
        QStringLiteral("SELECT ") +
        selectColumns({{"printf('%02d', r.status)", "statusCode"}, {"r.br_code", "brCode"}, {"b.name", "brName"},
                       {"r.staff_no", "staffNo"}, {"r.rider_code", "riderCode"}, {"r.name", "riderName"},
                       {"r.handset", "handset"}, {"r.tel", "mobile"}, {"r.work_state", "workState"},
                       {"r.drive_state", "driveState"}, {"r.location", "location"}, {"''", "spare11"},
                       {"''", "spare12"}, {"''", "spare13"}, {"r.cash", "cash"}, {"''", "spare15"},
                       {"r.pos_x", "posX"}, {"r.pos_y", "posY"}, {"r.road_factor", "distanceKm"}}) +
        QStringLiteral(" FROM riders r JOIN branches b ON b.br_code = r.br_code WHERE r.br_code = ? "
                       "ORDER BY r.rider_code");
    const ProcSchema& wire = ctx.schema();
    const int x = wire.column(u"posX");
    const int y = wire.column(u"posY");
    const int km = wire.column(u"distanceKm");
    // The distance column carries the rider's road factor out of the query, the distance back.
    DbRows rows = ctx.namedRows(sql, {branch});
    for (QStringList& row : rows)
        row[km] = QString::number(riderRoadKm(row.at(x), row.at(y), order->destX, order->destY, row.at(km)), 'f', 1);
    return ProcReply::rowsOf(rows);
}

// The riders who asked for an order, with when they asked and the rider's status code and
// working state.
ProcReply catchList(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    if (!scopedOrder(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"r.drive_state", "stateName"}, {"r.br_code", "brCode"}, {"r.rider_code", "riderCode"},
                           {"r.staff_no", "staffNo"}, {"r.name", "riderName"}, {"q.asked_at", "askedAt"},
                           {"''", "spare06"}, {"''", "spare07"}, {"''", "spare08"}, {"''", "spare09"},
                           {"''", "spare10"}, {"''", "spare11"}, {"''", "spare12"}, {"''", "spare13"},
                           {"''", "spare14"}, {"printf('%02d', r.status)", "statusCode"},
                           {"r.work_state", "workState"}}) +
            QStringLiteral(" FROM rider_requests q JOIN riders r ON r.rider_code = q.rider_code "
                           "WHERE q.order_no = ? ORDER BY q.asked_at"),
        {orderNo}));
}

// What a write refuses before it touches the order: an order outside the user's organisation,
// one of a settled business day or with its save unfinished, and a current status that is no
// longer the stored one (another desk moved it meanwhile).
std::optional<ProcReply> refuseOrderWrite(ProcContext& ctx, const QString& orderNo,
                                          const std::optional<ScopedOrder>& order, const QString& current) {
    if (!order)
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    if (auto refusal = closedOrderRefusal(ctx.db, orderNo))
        return refusal;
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

const QString kAcceptedStatus = QStringLiteral("1");

// The codes no board toggle shows are commands to the server, carried out on the order and
// never stored as its status, or no desk could find the order again: 대기해제 and 예약해제 take a
// waiting or reserved order back to 접수, 배차취소 releases the order's rider and takes it back
// to 접수, to be dispatched again. 오더수정, LOCK and UNLOCK come with the save and the edit
// lock's own procedures, never as a status change.
struct StatusCommand {
    const char* code;
    const char* name;             // the history's text
    QStringList from;             // the statuses it applies to
    const char* notFrom;          // the refusal for any other
    bool releasesRider = false;
    bool endsReservation = false;
};

const QList<StatusCommand>& statusCommands() {
    static const QList<StatusCommand> commands = {
        {"7", "대기해제", {QStringLiteral("6")}, "대기 중인 주문만 대기해제할 수 있습니다."},
        {"8", "배차취소",
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("13"), QStringLiteral("17")},
         "배차된 주문만 배차취소할 수 있습니다.", true},
        {"16", "예약해제", {QStringLiteral("14")}, "예약된 주문만 예약해제할 수 있습니다.", false, true},
    };
    return commands;
}

bool isRefusedStatusCode(const QString& code) {
    return code == QLatin1String("10") || code == QLatin1String("12") || code == QLatin1String("15");
}

// The order's rider as the history's rider columns name it, as a dispatch writes them: name,
// staff number, handset, contact.
QStringList orderRider(Db& db, const QString& orderNo) {
    return db
        .query(QStringLiteral("SELECT IFNULL(r.name, o.rider_name), IFNULL(r.staff_no, o.rider_no), "
                              "IFNULL(r.handset, o.rider_tel), IFNULL(r.tel, '') FROM orders o "
                              "LEFT JOIN riders r ON r.rider_code = o.rider_code WHERE o.order_no = ?"),
               {orderNo})
        .value(0);
}

// A command: the order goes back to 접수 and the change is kept in its history under the
// command's code, with the rider it released.
ProcReply runStatusCommand(ProcContext& ctx, const QString& orderNo, const ScopedOrder& order,
                           const StatusCommand& command) {
    const QString current = order.status.trimmed();
    if (!command.from.contains(current))
        return ProcReply::fail(QStringLiteral("-3"), QString::fromUtf8(command.notFrom));
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    const QStringList rider = command.releasesRider ? orderRider(ctx.db, orderNo) : QStringList{};
    QString sets = QStringLiteral("status = ?1, modifier = ?2, last_update = ?3, changed_at = ?3");
    if (command.releasesRider)
        sets += QStringLiteral(", rider_code = '', rider_name = '', rider_tel = '', rider_no = '', rider_hd_code = '', "
                               "rider_hd_name = '', rider_br_code = '', rider_br_name = '', dispatch_at = '', "
                               "pickup_at = '', complete_at = '', real_dispatch = 'N'");
    // Released from its reservation the order is an accepted one like any saved without: no
    // reservation time for the board to show, none to hold it back.
    if (command.endsReservation)
        sets += QStringLiteral(", reserve_yn = 'N', reserve_at = '', show_at = ''");
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET %1 WHERE order_no = ?4").arg(sets),
               {kAcceptedStatus, ctx.session.userId, now, orderNo});
    // A completed order released from its rider takes its completion back.
    settleOrderLedgers(ctx.db, orderNo, ctx.session.userId);
    appendHistory(ctx, orderNo, order, now, QString::fromLatin1(command.code), QString::fromUtf8(command.name), rider);
    tx.commit();
    return ProcReply();
}

// The user id the call carries is not read: the session's user is the one recorded.
ProcReply changeStatus(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString status = ctx.field(u"newStatus").trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(ctx, orderNo, order, ctx.field(u"currentStatus")))
        return *refused;
    if (!isStatusCode(status))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("알 수 없는 상태 코드입니다: ") + status);
    if (isRefusedStatusCode(status))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("상태 변경으로 보낼 수 없는 코드입니다: ") + status);
    for (const StatusCommand& command : statusCommands())
        if (status == QLatin1String(command.code))
            return runStatusCommand(ctx, orderNo, *order, command);
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    // A completion is dated: the settlement counts an order on the day it was completed; a
    // pick-up is dated as the board shows it.
    ctx.db.run(QStringLiteral("UPDATE orders SET status = ?1, modifier = ?2, last_update = ?3, changed_at = ?3, "
                              "complete_at = CASE WHEN ?1 = '3' AND status <> '3' THEN ?3 ELSE complete_at END, "
                              "pickup_at = CASE WHEN ?1 = '13' AND status <> '13' THEN ?3 ELSE pickup_at END "
                              "WHERE order_no = ?4"),
               {status, ctx.session.userId, now, orderNo});
    settleOrderLedgers(ctx.db, orderNo, ctx.session.userId);
    appendHistory(ctx, orderNo, *order, now, status, QStringLiteral("상태 변경"));
    tx.commit();
    return ProcReply();
}

// The cancel reasons by the code the cancel dialog sends ("01" to "10").
const char* const kCancelReasons[] = {"통화안됨", "접수실수", "고객취소", "미성년자", "고객없음",
                                      "기타",     "상품없음", "연습오더", "매장변경", "배달지연"};

// The session's user is the one recorded, whatever user id the call carries. The board offers its cancel only to store users and to holders
// of menu right 20106, so nobody else may cancel.
ProcReply cancelOrder(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(ctx, orderNo, order, ctx.field(u"currentStatus")))
        return *refused;
    if (!server_menus::isStoreLevel(ctx.scope.level()) && !ctx.scope.hasMenu(20106))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("주문을 취소할 권한이 없는 사용자입니다. (메뉴 020106)"));
    if (order->status.trimmed() == QLatin1String("9"))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("이미 취소된 주문입니다."));
    bool isNumber = false;
    const QString reasonCode = ctx.field(u"reasonCode");
    const int reason = reasonCode.trimmed().toInt(&isNumber);
    if (!isNumber || reason < 1 || reason > int(std::size(kCancelReasons)))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("알 수 없는 취소 사유 코드입니다: ") + reasonCode);
    const QString reasonName = QString::fromUtf8(kCancelReasons[reason - 1]);
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET status = '9', cancel_at = ?, cancel_reason = ?, cancel_memo = ?, "
                              "modifier = ?, last_update = ?, changed_at = ? WHERE order_no = ?"),
               {now, reasonName, ctx.field(u"reasonText"), ctx.session.userId, now, now, orderNo});
    settleOrderLedgers(ctx.db, orderNo, ctx.session.userId);
    appendHistory(ctx, orderNo, *order, now, QStringLiteral("9"), QStringLiteral("주문 취소: ") + reasonName);
    tx.commit();
    return ProcReply();
}

// The dispatch code: "4" forced, "17" immediate or re-dispatch.
ProcReply dispatchOrder(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    const QString code = ctx.field(u"dispatchCode").trimmed();
    const std::optional<ScopedOrder> order = scopedOrder(ctx, orderNo);
    if (std::optional<ProcReply> refused = refuseOrderWrite(ctx, orderNo, order, ctx.field(u"currentStatus")))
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
    settleOrderLedgers(ctx.db, orderNo, ctx.session.userId);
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
