// The rider window's rider list. What a reply holds is decided by the user logged in on
// the connection; the codes a call carries only narrow it.
#include "demo/server/access_scope.h"
#include "demo/server/rider_filter.h"
#include "demo/server/server_clock.h"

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
                                 "SUM(CAST(agency_fee AS INTEGER)) AS amount FROM orders WHERE status = '3' "
                                 "AND accept_at >= ? AND accept_at < ? GROUP BY rider_code) runs "
                                 "ON runs.rider_code = r.rider_code WHERE ") +
                  scope.sql;
    const QDateTime dayStart(businessDayOf(koreaNow(ctx.db)), QTime(9, 0));
    QStringList params = {dayStart.toString(kServerStampFormat), dayStart.addDays(1).toString(kServerStampFormat)};
    params += scope.params;
    const auto narrow = [&](int value, const QString& condition) {
        const QString v = ctx.value(value).trimmed();
        if (v.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + condition;
        params.append(v);
    };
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
}
