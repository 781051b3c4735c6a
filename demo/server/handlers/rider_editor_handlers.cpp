// The rider record editor: registering and changing a rider, its two duplicate checks and
// its group lists. Rights, scope and duplicates are checked here again for the session's
// user, whatever the client checked before sending.
#include "demo/server/access_scope.h"
#include "demo/server/number_holders.h"

#include <algorithm>

namespace {

ProcReply refuse(const QString& code, const QString& message) { return ProcReply::fail(code, message); }

QString withoutDashes(QString text) { return text.remove(QLatin1Char('-')).trimmed(); }

// A handset number another rider works with (dashes do not count).
bool handsetInUse(Db& db, const QString& handset, const QString& exceptCode) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM riders WHERE replace(handset, '-', '') = ? "
                                    "AND rider_code <> ?"),
                     {withoutDashes(handset), exceptCode}) != QLatin1String("0");
}

// A staff number another rider of the branch goes by. Its digits alone count: "0-01", "0 01"
// and "001" are one number however they were typed. The editor's own check of it is only
// advice; a save is refused here.
bool staffNumberInUse(Db& db, const QString& staffNo, const QString& brCode, const QString& exceptCode) {
    const QString digits = digitsOf(staffNo);
    if (digits.isEmpty())
        return false;   // riders without a staff number are many
    const DbRows others = db.query(
        QStringLiteral("SELECT staff_no FROM riders WHERE br_code = ? AND staff_no <> '' AND rider_code <> ?"),
        {brCode, exceptCode});
    return std::any_of(others.begin(), others.end(), [&digits](const QStringList& row) { return digitsOf(row.at(0)) == digits; });
}

// The fields both saves carry, by the names both give them.
struct RiderValues {
    QString handset, hdCode, brCode, name, tel, regDate, staffNo, memo, grade, lockMin, dispatch;
    QString groups[4];   // penalty, delivery fee, service fee, cash deduction
    QString card, carNo, residentNo, licence, insurance, address, workHours, leaveDate;
    QString cashLimit, bankCode, account, holder, deposit;
};

RiderValues readValues(const ProcContext& ctx) {
    const auto v = [&](QAnyStringView name) { return ctx.field(name).trimmed(); };
    RiderValues r;
    r.handset = withoutDashes(v(u"handset"));
    r.hdCode = v(u"hdCode");
    r.brCode = v(u"brCode");
    r.name = v(u"riderName");
    r.tel = v(u"mobile");
    r.regDate = v(u"joinDate");
    r.staffNo = v(u"staffNo");
    r.memo = ctx.field(u"memo");
    r.grade = v(u"grade");
    r.lockMin = v(u"lockMinutes");
    r.dispatch = v(u"simultaneousDispatches");
    r.groups[0] = v(u"penaltyGroupNo");
    r.groups[1] = v(u"deliveryGroupNo");
    r.groups[2] = v(u"serviceGroupNo");
    r.groups[3] = v(u"deductionGroupNo");
    r.card = v(u"cardTerminal");
    r.carNo = v(u"carNo");
    r.residentNo = v(u"residentNo");
    r.licence = v(u"licenceNo");
    r.insurance = v(u"insuranceNo");
    r.address = v(u"address");
    r.workHours = v(u"workHours");
    r.leaveDate = v(u"leaveDate");
    // The money block: five items, each closed by ",".
    const QStringList block = ctx.field(u"moneyBlock").split(QLatin1Char(','));
    r.cashLimit = block.value(0).trimmed();
    r.bankCode = block.value(1).trimmed();
    r.account = block.value(2).trimmed();
    r.holder = block.value(3);
    r.deposit = block.value(4).trimmed();
    return r;
}

bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// What both saves refuse before touching the table; nothing when the values may be stored.
std::optional<ProcReply> refusalOf(const ProcContext& ctx, const RiderValues& r, const QString& exceptCode) {
    if (r.handset.isEmpty() || r.name.isEmpty())
        return refuse(QStringLiteral("-2"), QStringLiteral("단말기번호와 기사명은 반드시 있어야 합니다."));
    if (!ctx.scope.mayUseBranch(r.brCode))
        return refuse(QStringLiteral("-3"), QStringLiteral("관리 범위 밖의 지사입니다."));
    if (ctx.db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {r.brCode}) != r.hdCode)
        return refuse(QStringLiteral("-3"), QStringLiteral("지사가 선택한 총판에 속하지 않습니다."));
    for (const QString& n : {r.grade, r.lockMin, r.dispatch, r.card, r.cashLimit, r.deposit})
        if (!isWholeNumber(n))
            return refuse(QStringLiteral("-2"), QStringLiteral("숫자 항목의 값이 올바르지 않습니다."));
    for (int k = 0; k < 4; ++k)
        if (!r.groups[k].isEmpty() &&
            ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM rider_groups WHERE group_no = ? AND kind = ? "
                                         "AND br_code = ?"),
                          {r.groups[k], QString::number(k + 1), r.brCode}) == QLatin1String("0"))
            return refuse(QStringLiteral("-2"), QStringLiteral("지사에 없는 기사 그룹입니다."));
    if (handsetInUse(ctx.db, r.handset, exceptCode))
        return refuse(QStringLiteral("-4"), QStringLiteral("이미 다른 기사가 사용중인 단말기번호입니다."));
    if (!r.staffNo.isEmpty() && staffNumberInUse(ctx.db, r.staffNo, r.brCode, exceptCode))
        return refuse(QStringLiteral("-4"), QStringLiteral("이미 사용중인 사번입니다."));
    return std::nullopt;
}

// The next rider code: "W" and one more than the highest number in use, four digits at least.
QString nextRiderCode(Db& db) {
    const QString highest = db.scalar(QStringLiteral(
        "SELECT COALESCE(MAX(CAST(substr(rider_code, 2) AS INTEGER)), 0) FROM riders WHERE rider_code GLOB 'W[0-9]*'"));
    return QStringLiteral("W%1").arg(highest.toLongLong() + 1, 4, 10, QLatin1Char('0'));
}

const QString kStoredColumns = QStringLiteral(
    "handset = ?, hd_code = ?, br_code = ?, name = ?, tel = ?, reg_date = ?, staff_no = ?, memo = ?, grade = ?, "
    "lock_min = ?, dispatch_count = ?, group_penalty = ?, group_delivery = ?, group_service = ?, "
    "group_deduction = ?, card_terminal = ?, car_no = ?, licence_no = ?, insurance_no = ?, address = ?, "
    "work_hours = ?, leave_date = ?, cash_limit = ?, out_bank_code = ?, out_account = ?, out_holder = ?, "
    "deposit = ?");

QStringList storedParams(const RiderValues& r) {
    return {r.handset,   r.hdCode,    r.brCode,    r.name,      r.tel,       r.regDate,   r.staffNo,
            r.memo,      r.grade,     r.lockMin,   r.dispatch,  r.groups[0], r.groups[1], r.groups[2],
            r.groups[3], r.card,      r.carNo,     r.licence,   r.insurance, r.address,   r.workHours,
            r.leaveDate, r.cashLimit, r.bankCode,  r.account,   r.holder,    r.deposit};
}

ProcReply registerRider(ProcContext& ctx) {
    const RiderValues r = readValues(ctx);
    if (auto refusal = refusalOf(ctx, r, QString()))
        return *refusal;
    if (r.residentNo.contains(QLatin1Char('*')))
        return refuse(QStringLiteral("-2"), QStringLiteral("주민등록번호를 모두 입력해야 합니다."));
    const QString code = nextRiderCode(ctx.db);
    ctx.db.run(QStringLiteral("INSERT INTO riders(rider_code, name, hd_code, br_code, resident_no) VALUES(?,?,?,?,?)"),
               {code, r.name, r.hdCode, r.brCode, r.residentNo});
    ctx.db.run(QStringLiteral("UPDATE riders SET ") + kStoredColumns + QStringLiteral(" WHERE rider_code = ?"),
               storedParams(r) << code);
    return ProcReply::rowsOf({ctx.row().set(u"riderCode", code).take()});
}

// The status a change asks for ("1" normal, "2" suspended, "3" retired) as the stored code;
// a rider already suspended for another reason (10, 30, 40) keeps that reason.
std::optional<int> storedStatus(const QString& asked, int current) {
    if (asked == QLatin1String("1"))
        return 0;
    if (asked == QLatin1String("3"))
        return 50;
    if (asked == QLatin1String("2"))
        return (current == 10 || current == 30 || current == 40) ? current : 10;
    return std::nullopt;
}

// A change carries the rider code and the status asked for besides the new rider's values.
ProcReply changeRider(ProcContext& ctx) {
    const QString code = ctx.field(u"riderCode").trimmed();
    const DbRows current =
        ctx.db.query(QStringLiteral("SELECT br_code, status FROM riders WHERE rider_code = ?"), {code});
    if (current.isEmpty() || !ctx.scope.mayUseBranch(current.at(0).at(0)))
        return refuse(QStringLiteral("-3"), QStringLiteral("관리 범위 밖이거나 없는 기사입니다."));
    const RiderValues r = readValues(ctx);
    if (auto refusal = refusalOf(ctx, r, code))
        return *refusal;
    const auto status = storedStatus(ctx.field(u"status").trimmed(), current.at(0).at(1).toInt());
    if (!status)
        return refuse(QStringLiteral("-2"), QStringLiteral("기사 상태가 올바르지 않습니다."));
    ctx.db.run(QStringLiteral("UPDATE riders SET ") + kStoredColumns + QStringLiteral(", status = ? WHERE rider_code = ?"),
               storedParams(r) << QString::number(*status) << code);
    // The list hands out the number masked: a value with "*" keeps the stored one.
    if (!r.residentNo.contains(QLatin1Char('*')))
        ctx.db.run(QStringLiteral("UPDATE riders SET resident_no = ? WHERE rider_code = ?"), {r.residentNo, code});
    return ProcReply::rowsOf({ctx.row().set(u"riderCode", code).take()});
}

ProcReply staffNumberCheck(ProcContext& ctx) {
    const QString number = ctx.field(u"staffNo").trimmed();
    const QString brCode = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("-3"), QStringLiteral("관리 범위 밖의 지사입니다."));
    if (staffNumberInUse(ctx.db, number, brCode, QString()))
        return refuse(QStringLiteral("-4"), QStringLiteral("이미 사용중인 사번입니다."));
    return ProcReply::rowsOf({ctx.row().set(u"staffNo", number).take()});
}

ProcReply handsetCheck(ProcContext& ctx) {
    const QString handset = ctx.field(u"handset").trimmed();
    if (handsetInUse(ctx.db, handset, QString()))
        return refuse(QStringLiteral("-4"), QStringLiteral("이미 사용중인 단말기번호입니다."));
    return ProcReply::rowsOf({ctx.row().set(u"handset", handset).take()});
}

ProcReply groupList(ProcContext& ctx) {
    const QString brCode = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("-3"), QStringLiteral("관리 범위 밖의 지사입니다."));
    return ProcReply::rowsOf(ctx.namedRows(QStringLiteral("SELECT group_no AS groupNo, name AS groupName "
                                                          "FROM rider_groups WHERE br_code = ? AND kind = ? "
                                                          "AND use_yn = 'Y' ORDER BY group_no"),
                                           {brCode, ctx.field(u"groupKind").trimmed()}));
}

} // namespace

void registerRiderEditorHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0404_V_20140324"), AccessRule::menu(40102), registerRider);
    registry.add(QStringLiteral("SP_CSC_0405_V_20140324"), AccessRule::menu(40103), changeRider);
    registry.add(QStringLiteral("SP_CSC_0408_GET_WK_NUM_CHECK"), AccessRule::loggedIn(), staffNumberCheck);
    registry.add(QStringLiteral("SP_CSC_0409_GET_WK_HP_CHECK"), AccessRule::loggedIn(), handsetCheck);
    registry.add(QStringLiteral("SP_CSC_0409_GET_WK_GROUP_LIST"), AccessRule::loggedIn(), groupList);
}
