// The rider group windows: groups of a branch by kind, their commission bands or scheduled
// deductions, and which group of each kind a rider belongs to. Every write checks again the
// session user's reach over the branch, the group and the rider, the window's menu right and
// that the group is of the kind the procedure serves; nothing is deleted, only put out of use.
#include "demo/server/access_rules.h"
#include "demo/server/access_scope.h"
#include "demo/server/rider_group_rules.h"
#include "demo/server/select_columns.h"

#include <optional>

namespace {

// Code "-1" covers every refusal made through here, whether the input or the reach is at fault. A
// missing menu right in changeMembership is answered with "-6" instead.
ProcReply refuse(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Gives the column of riders that holds the group number for a kind. The name is spliced into SQL
// text, because a column cannot be a bound parameter, so only fixed literals may be returned. An
// unknown kind gives an empty name, which would make the UPDATE in changeMembership invalid SQL: a
// kind that riderGroupMenuRight accepts needs its column here.
QString riderGroupColumn(const QString& kind) {
    if (kind == QLatin1String("1"))
        return QStringLiteral("group_penalty");
    if (kind == QLatin1String("2"))
        return QStringLiteral("group_delivery");
    if (kind == QLatin1String("3"))
        return QStringLiteral("group_service");
    if (kind == QLatin1String("4"))
        return QStringLiteral("group_deduction");
    return {};
}

// What checkGroup hands back about a group that passed: changeMembership compares the branch,
// modGroup looks at the default flag.
struct Group {
    QString brCode;
    QString defaultYn;
};

// The group in use of the kind that the user may reach, or the refusal that says why not.
std::optional<ProcReply> checkGroup(ProcContext& ctx, const QString& groupNo, const QString& kind, Group* out = nullptr) {
    // The number is trimmed here as well, so a caller that passes it untrimmed still finds the
    // row. A group put out of use gives no row and is answered like one that does not exist.
    const DbRows rows = ctx.db.query(
        QStringLiteral("SELECT kind, br_code, default_yn FROM rider_groups WHERE group_no = ? AND use_yn = 'Y'"),
        {groupNo.trimmed()});
    if (groupNo.trimmed().isEmpty() || rows.isEmpty())
        return refuse(QStringLiteral("그룹이 없거나 사용하지 않는 그룹입니다."));
    const QStringList& g = rows.first();
    // The caller's menu right was checked for the kind its procedure serves, so a group number of
    // another kind must not get through on that right.
    if (g.at(0) != kind)
        return refuse(QStringLiteral("이 작업에서 다룰 수 없는 종류의 그룹입니다."));
    // The branch comes from the stored row, not from the call, so a group number of a branch
    // beyond the user's reach is refused whatever branch the call names.
    if (!ctx.scope.mayUseBranch(g.at(1)))
        return refuse(QStringLiteral("다른 지사의 그룹은 다룰 수 없습니다."));
    // Written only once all checks have passed; after a refusal the caller's Group is still blank.
    if (out)
        *out = {g.at(1), g.at(2)};
    return std::nullopt;
}

// The whole trimmed text has to be a number that fits 64 bits: " 1500 " gives 1500, while an empty
// text, "12.5" and "1,500" give nothing. Negative numbers pass, so a range is for the caller to
// check.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The comparison is exact, so "y" or an empty flag is refused. After it, a flag that is not "N"
// can be taken as "Y", which the mod handlers rely on.
std::optional<ProcReply> checkUseFlag(const QString& flag) {
    if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
        return refuse(QStringLiteral("사용여부는 Y 또는 N 이어야 합니다."));
    return std::nullopt;
}

// ---- Groups ----

ProcReply groupList(ProcContext& ctx, const QString& kind) {
    const QString brCode = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("조회할 수 없는 지사입니다."));
    // reg_time is cut by fixed positions out of the fourteen digits that now() writes; its last
    // six, such as 093000, come out as 09:30:00.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"group_no", "groupNo"},
                           {"name", "groupName"},
                           {"substr(reg_time, 1, 4) || '-' || substr(reg_time, 5, 2) || '-' || substr(reg_time, 7, 2) "
                            "|| ' ' || substr(reg_time, 9, 2) || ':' || substr(reg_time, 11, 2) || ':' || "
                            "substr(reg_time, 13, 2)",
                            "regTime"},
                           {"default_yn", "defaultYn"}}) +
            QStringLiteral(" FROM rider_groups WHERE br_code = ? AND kind = ? AND use_yn = 'Y' ORDER BY group_no"),
        {brCode, kind}));
}

// The stamp is fourteen digits without separators, in the database host's local time. groupList
// slices it by position, so a change of this format has to be made there too.
QString now(ProcContext& ctx) { return ctx.db.scalar(QStringLiteral("SELECT strftime('%Y%m%d%H%M%S', 'now', 'localtime')")); }

// The user id the call carries is not read.
ProcReply addGroup(ProcContext& ctx, const QString& kind) {
    const QString brCode = ctx.field(u"brCode").trimmed();
    const QString name = ctx.field(u"groupName").trimmed();
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("그룹을 만들 수 없는 지사입니다."));
    if (name.isEmpty())
        return refuse(QStringLiteral("그룹명이 없습니다."));
    // A name longer than 100 characters is cut, not refused. The number, the use flag and the
    // default flag are not given here, so the table's own definition fills them in.
    ctx.db.run(QStringLiteral("INSERT INTO rider_groups(kind, br_code, name, reg_time) VALUES(?,?,?,?)"),
               {kind, brCode, name.left(100), now(ctx)});
    return {};
}

// The user id the call carries is not read.
ProcReply modGroup(ProcContext& ctx, const QString& kind) {
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    Group group;
    if (auto refused = checkGroup(ctx, groupNo, kind, &group))
        return *refused;
    // A default group can be neither renamed nor put out of use. The check stands before the flag
    // is read, so it covers both paths.
    if (group.defaultYn == QLatin1String("Y"))
        return refuse(kDefaultGroupLocked);
    const QString flag = ctx.field(u"useYn").trimmed();
    if (auto refused = checkUseFlag(flag))
        return *refused;
    const QString name = ctx.field(u"groupName").trimmed();
    // Putting out of use ends here, before the name is looked at, so such a call may leave the
    // name blank. There is no way back through this handler: checkGroup refuses the group from
    // then on, even with the flag "Y".
    if (flag == QLatin1String("N")) {
        ctx.db.run(QStringLiteral("UPDATE rider_groups SET use_yn = 'N' WHERE group_no = ?"), {groupNo});
        return {};
    }
    if (name.isEmpty())
        return refuse(QStringLiteral("그룹명이 없습니다."));
    ctx.db.run(QStringLiteral("UPDATE rider_groups SET name = ? WHERE group_no = ?"), {name.left(100), groupNo});
    return {};
}

// ---- Commission bands ----

ProcReply commissionRules(ProcContext& ctx, const QString& kind) {
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    if (auto refused = checkGroup(ctx, groupNo, kind))
        return *refused;
    // Bands come in order of their starting fee, with the rule number to keep the order steady
    // when two start alike.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT rule_no AS ruleNo, from_fee AS fromFee, to_fee AS toFee, fixed_fee AS fixedFee, "
                       "percent AS percent FROM rider_commission_rules WHERE group_no = ? AND use_yn = 'Y' "
                       "ORDER BY from_fee, rule_no"),
        {groupNo}));
}

// The checked values as text, ready to bind. readBand fills it only after its last check, so it
// stays blank on a refusal.
struct Band {
    QString from, to, fixed, percent;
};

// The band of the call, checked: amounts within what an order's amounts may reach, the band
// from its start up to and with its end, which lies above the start, and no fee that another
// band of the group in use (the rule being changed aside) already holds.
std::optional<ProcReply> readBand(ProcContext& ctx, Band& band, const QString& groupNo, const QString& exceptRule) {
    const std::optional<qint64> from = wholeNumber(ctx.field(u"fromFee"));
    const std::optional<qint64> to = wholeNumber(ctx.field(u"toFee"));
    const std::optional<qint64> fixed = wholeNumber(ctx.field(u"fixedFee"));
    bool ok = false;
    const double percent = ctx.field(u"percent").trimmed().toDouble(&ok);
    // A value that could not be read counts as out of bounds, which is why from, to and fixed may
    // be dereferenced after this check.
    const auto inBounds = [](const std::optional<qint64>& v) {
        return v && *v >= 0 && *v <= access_rule::kMaxOrderAmount;
    };
    if (!inBounds(from) || !inBounds(to) || !inBounds(fixed))
        return refuse(QStringLiteral("대행료 구간과 수수료정액은 0에서 999,999,999 사이의 숫자여야 합니다."));
    if (!ok || percent < 0 || percent > 100)
        return refuse(QStringLiteral("수수료정률은 0에서 100 사이여야 합니다."));
    if (*from >= *to)
        return refuse(QStringLiteral("대행료 구간의 시작은 끝보다 작아야 합니다."));
    // Both ends belong to a band, so two bands meet when each starts no later than the other ends.
    // Beside a stored band of 0 to 3000, a rule changed to 3000 to 5000 meets it (0 <= 5000 and
    // 3000 <= 3000), while 3001 to 5000 does not, since 3001 <= 3000 fails.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM rider_commission_rules WHERE group_no = ? AND use_yn = 'Y' "
                                     "AND rule_no <> ? AND from_fee <= ? AND ? <= to_fee"),
                      {groupNo, exceptRule, QString::number(*to), QString::number(*from)}) != QLatin1String("0"))
        return refuse(QStringLiteral("대행료 구간이 겹치는 수수료 규칙이 이미 있습니다."));
    // The numbers are written out afresh, so "0500" is stored as 500, and the percentage is
    // rounded to two decimals: 3.456 becomes 3.46.
    band = {QString::number(*from), QString::number(*to), QString::number(*fixed), QString::number(percent, 'f', 2)};
    return std::nullopt;
}

ProcReply addCommissionRule(ProcContext& ctx, const QString& kind) {
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    // Comes before readBand, whose overlap query counts the rules of this group and so needs a
    // group the user may reach.
    if (auto refused = checkGroup(ctx, groupNo, kind))
        return *refused;
    Band band;
    if (auto refused = readBand(ctx, band, groupNo, QString()))
        return *refused;
    ctx.db.run(QStringLiteral("INSERT INTO rider_commission_rules(group_no, from_fee, to_fee, fixed_fee, percent) "
                              "VALUES(?,?,?,?,?)"),
               {groupNo, band.from, band.to, band.fixed, band.percent});
    return {};
}

// The group of a rule in use, or nothing.
QString groupOfRule(ProcContext& ctx, const QString& table, const QString& ruleNo) {
    // The table name is spliced into the statement, so callers must pass a fixed name, never a
    // value of the call. The mod handlers take an empty result to mean that there is no such rule
    // in use.
    return ctx.db.scalar(QStringLiteral("SELECT group_no FROM ") + table +
                             QStringLiteral(" WHERE rule_no = ? AND use_yn = 'Y'"),
                         {ruleNo.trimmed()});
}

ProcReply modCommissionRule(ProcContext& ctx, const QString& kind) {
    const QString ruleNo = ctx.field(u"ruleNo").trimmed();
    // The group is looked up from the stored rule and not taken from the call, so the kind and
    // branch checks below apply to the group that really owns the rule.
    const QString groupNo = groupOfRule(ctx, QStringLiteral("rider_commission_rules"), ruleNo);
    if (groupNo.isEmpty())
        return refuse(QStringLiteral("수수료 규칙이 선택되지 않았거나 없는 규칙입니다."));
    if (auto refused = checkGroup(ctx, groupNo, kind))
        return *refused;
    const QString flag = ctx.field(u"useYn").trimmed();
    if (auto refused = checkUseFlag(flag))
        return *refused;
    // Returns before readBand, so a rule can be put out of use whatever the band fields hold.
    if (flag == QLatin1String("N")) {
        ctx.db.run(QStringLiteral("UPDATE rider_commission_rules SET use_yn = 'N' WHERE rule_no = ?"), {ruleNo});
        return {};
    }
    Band band;
    // The rule's own number is left out of the overlap count. Otherwise a band of 0 to 3000 would
    // meet itself, and changing only its percentage would be refused.
    if (auto refused = readBand(ctx, band, groupNo, ruleNo))
        return *refused;
    ctx.db.run(QStringLiteral("UPDATE rider_commission_rules SET from_fee = ?, to_fee = ?, fixed_fee = ?, percent = ? "
                              "WHERE rule_no = ?"),
               {band.from, band.to, band.fixed, band.percent, ruleNo});
    return {};
}

// ---- Scheduled deductions ----

const QString kDeductionKind = QStringLiteral("4");

// Takes no kind, unlike the commission handlers: the group must be of kind "4" whichever procedure
// the handler is registered under.
ProcReply deductionRules(ProcContext& ctx) {
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    if (auto refused = checkGroup(ctx, groupNo, kDeductionKind))
        return *refused;
    // The extra column goes out as spare05, but neither of the two writes below sets it.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"rule_no", "ruleNo"}, {"schedule_name", "scheduleName"}, {"schedule_code", "scheduleCode"},
                           {"amount", "amount"}, {"reason_code", "reasonCode"}, {"extra", "spare05"}, {"memo", "memo"}}) +
            QStringLiteral(" FROM rider_deduction_rules WHERE group_no = ? AND use_yn = 'Y' ORDER BY rule_no"),
        {groupNo}));
}

// The fields of a deduction rule as text, ready to bind for both the insert and the update.
struct Deduction {
    QString name, schedule, amount, reason, memo;
};

std::optional<ProcReply> readDeduction(ProcContext& ctx, Deduction& d) {
    // Filled before anything is checked, with the amount still blank, so the caller may use d only
    // when no refusal comes back. Name and memo are cut at 100 characters and may be empty; the
    // two codes are left whole for the checks below.
    d = {ctx.field(u"scheduleName").trimmed().left(100), ctx.field(u"scheduleCode").trimmed(), QString(),
         ctx.field(u"reasonCode").trimmed(), ctx.field(u"memo").trimmed().left(100)};
    if (!isDeductionScheduleCode(d.schedule))
        return refuse(QStringLiteral("스케줄 시간이 올바르지 않습니다."));
    if (!isDeductionReasonCode(d.reason))
        return refuse(QStringLiteral("차감 항목이 올바르지 않습니다."));
    const std::optional<qint64> amount = wholeNumber(ctx.field(u"amount"));
    if (!amount)
        return refuse(QStringLiteral("금액은 숫자여야 합니다."));
    // Stored as the number read, not as typed: "0500" becomes "500".
    d.amount = QString::number(*amount);
    return std::nullopt;
}

ProcReply addDeductionRule(ProcContext& ctx) {
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    if (auto refused = checkGroup(ctx, groupNo, kDeductionKind))
        return *refused;
    Deduction d;
    if (auto refused = readDeduction(ctx, d))
        return *refused;
    ctx.db.run(QStringLiteral("INSERT INTO rider_deduction_rules(group_no, schedule_name, schedule_code, amount, "
                              "reason_code, memo) VALUES(?,?,?,?,?,?)"),
               {groupNo, d.name, d.schedule, d.amount, d.reason, d.memo});
    return {};
}

ProcReply modDeductionRule(ProcContext& ctx) {
    const QString ruleNo = ctx.field(u"ruleNo").trimmed();
    // As with commission rules, the stored rule tells which group has to pass the checks.
    const QString groupNo = groupOfRule(ctx, QStringLiteral("rider_deduction_rules"), ruleNo);
    if (groupNo.isEmpty())
        return refuse(QStringLiteral("차감 규칙이 선택되지 않았거나 없는 규칙입니다."));
    if (auto refused = checkGroup(ctx, groupNo, kDeductionKind))
        return *refused;
    const QString flag = ctx.field(u"useYn").trimmed();
    if (auto refused = checkUseFlag(flag))
        return *refused;
    // Only the flag changes on this path; the deduction fields are not read, and the row keeps its
    // values.
    if (flag == QLatin1String("N")) {
        ctx.db.run(QStringLiteral("UPDATE rider_deduction_rules SET use_yn = 'N' WHERE rule_no = ?"), {ruleNo});
        return {};
    }
    Deduction d;
    if (auto refused = readDeduction(ctx, d))
        return *refused;
    // Every field is written, not just the changed ones, so the call has to carry the full rule: a
    // blank memo clears the stored one.
    ctx.db.run(QStringLiteral("UPDATE rider_deduction_rules SET schedule_name = ?, schedule_code = ?, amount = ?, "
                              "reason_code = ?, memo = ? WHERE rule_no = ?"),
               {d.name, d.schedule, d.amount, d.reason, d.memo, ruleNo});
    return {};
}

// ---- Membership ----

// The branch's riders with the group numbers of kinds 1 to 4 and their names.
ProcReply ridersWithGroups(ProcContext& ctx) {
    const QString brCode = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("조회할 수 없는 지사입니다."));
    // Left joins keep a rider who lacks a group of some kind, with an empty name for it; inner
    // joins would drop anyone without all four. The joins do not look at use_yn, so a group out of
    // use still shows its name for riders who hold it.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"r.rider_code", "riderCode"}, {"r.staff_no", "staffNo"}, {"''", "spare02"},
                           {"r.name", "riderName"}, {"r.group_penalty", "penaltyGroupNo"},
                           {"r.group_delivery", "deliveryGroupNo"}, {"r.group_service", "serviceGroupNo"},
                           {"r.group_deduction", "deductionGroupNo"}, {"''", "spare08"}, {"''", "spare09"},
                           {"COALESCE(g1.name, '')", "penaltyGroupName"}, {"COALESCE(g2.name, '')", "deliveryGroupName"},
                           {"COALESCE(g3.name, '')", "serviceGroupName"},
                           {"COALESCE(g4.name, '')", "deductionGroupName"}}) +
            QStringLiteral(" FROM riders r "
                       "LEFT JOIN rider_groups g1 ON g1.group_no = r.group_penalty "
                       "LEFT JOIN rider_groups g2 ON g2.group_no = r.group_delivery "
                       "LEFT JOIN rider_groups g3 ON g3.group_no = r.group_service "
                       "LEFT JOIN rider_groups g4 ON g4.group_no = r.group_deduction "
                       "WHERE r.br_code = ? ORDER BY r.rider_code"),
        {brCode}));
}

// Group number "0": no group of the kind.
ProcReply changeMembership(ProcContext& ctx) {
    const QString brCode = ctx.field(u"brCode").trimmed();
    const QString rider = ctx.field(u"riderCode").trimmed();
    const QString kind = ctx.field(u"groupKind").trimmed();
    const QString groupNo = ctx.field(u"groupNo").trimmed();
    // The right depends on the kind in the call, which the registry cannot know beforehand. The
    // procedure is therefore registered for any logged-in user, and the menu right is checked
    // here.
    const int menu = riderGroupMenuRight(kind);
    if (menu == 0)
        return refuse(QStringLiteral("이 종류의 그룹은 바꿀 수 없습니다."));
    if (!ctx.scope.hasMenu(menu))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("메뉴 권한이 없는 사용자입니다."));
    if (!ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("다른 지사의 기사는 바꿀 수 없습니다."));
    // Ties the rider to the branch just checked. Without it, a caller could name a branch within
    // reach and a rider of another one.
    if (ctx.db.scalar(QStringLiteral("SELECT br_code FROM riders WHERE rider_code = ?"), {rider}) != brCode)
        return refuse(QStringLiteral("이 지사의 기사가 아닙니다."));
    // Only an exact "0" skips the group checks. An empty number goes on to checkGroup and is
    // refused there, so a blank field cannot take a rider out of a group by accident.
    if (groupNo != QLatin1String("0")) {
        Group group;
        if (auto refused = checkGroup(ctx, groupNo, kind, &group))
            return *refused;
        // checkGroup only shows that the user reaches the group. A user with several branches
        // could still pair a rider of one with a group of another.
        if (group.brCode != brCode)
            return refuse(QStringLiteral("이 지사의 그룹이 아닙니다."));
    }
    // Each kind has one column, so the new number replaces the rider's earlier group of that kind
    // and leaves the other kinds alone. "0" is stored as a blank, not as the digit.
    ctx.db.run(QStringLiteral("UPDATE riders SET ") + riderGroupColumn(kind) + QStringLiteral(" = ? WHERE rider_code = ?"),
               {groupNo == QLatin1String("0") ? QString() : groupNo, rider});
    return {};
}

} // namespace

void registerRiderGroupHandlers(HandlerRegistry& registry) {
    for (const RiderGroupProcedures& c : riderGroupProcedures()) {
        // The lambdas below run long after this loop has ended, so they capture the kind by value;
        // a reference would dangle.
        const QString kind = c.kind;
        // One menu right guards all six procedures of a kind, reads and writes alike.
        const AccessRule rule = AccessRule::menu(c.menuRight);
        registry.add(c.listGroups, rule, [kind](ProcContext& ctx) { return groupList(ctx, kind); });
        registry.add(c.addGroup, rule, [kind](ProcContext& ctx) { return addGroup(ctx, kind); });
        registry.add(c.changeGroup, rule, [kind](ProcContext& ctx) { return modGroup(ctx, kind); });
        // Commission handlers are told their kind, as several kinds can share them. The other
        // branch registers the deduction handlers as they are, and those accept only groups of
        // kind "4".
        if (c.rules == GroupRuleKind::CommissionBands) {
            registry.add(c.listRules, rule, [kind](ProcContext& ctx) { return commissionRules(ctx, kind); });
            registry.add(c.addRule, rule, [kind](ProcContext& ctx) { return addCommissionRule(ctx, kind); });
            registry.add(c.changeRule, rule, [kind](ProcContext& ctx) { return modCommissionRule(ctx, kind); });
        } else {
            registry.add(c.listRules, rule, deductionRules);
            registry.add(c.addRule, rule, addDeductionRule);
            registry.add(c.changeRule, rule, modDeductionRule);
        }
    }
    // Login is enough to call these two; the handlers themselves check the branch, and the
    // membership write also checks the menu right of the kind.
    registry.add(QStringLiteral("SP_CSC_0422_GET_WK_LIST_GRP"), AccessRule::loggedIn(), ridersWithGroups);
    registry.add(QStringLiteral("SP_CSC_0423_PUT_WK_GRP_INFO"), AccessRule::loggedIn(), changeMembership);
}
