// The branch editor: registering a branch of the user's own distributor and changing a branch
// in scope. What the user logged in on the connection may reach is decided here; the
// distributor's direct branch (its own call centre) stays in use.
#include "demo/server/access_rules.h"
#include "demo/server/schema.h"

#include <QDateTime>
#include <vector>

namespace {

ProcReply refuse(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Branch column and its value's position in the register and in the modify request (the
// address counted field by field, as the value text splits).
struct BranchField {
    const char* column;
    int registerAt;
    int modifyAt;
};

const std::vector<BranchField> kBranchFields = {
    {"name", 1, 1},            {"biz_no", 3, 2},          {"owner", 4, 3},          {"email", 5, 4},
    {"mobile", 6, 5},          {"tel", 7, 6},             {"fax", 8, 7},            {"map_x", 13, 10},
    {"map_y", 14, 11},         {"van_code", 15, 12},      {"terminal_id", 16, 13},  {"surcharge_yn", 22, 20},
    {"addr_sido", 24, 22},     {"addr_sigungu", 25, 23},  {"addr_dong", 26, 24},    {"addr_ri", 27, 25},
    {"addr_bunji", 28, 26},    {"addr_road", 29, 27},     {"addr_bldg", 30, 28},    {"addr_place", 31, 29},
    {"addr_detail", 32, 30},   {"quick_surcharge_yn", 33, 31}, {"out_bank", 34, 32}, {"out_account", 35, 33},
    {"out_owner", 36, 34},     {"biz_con", 37, 35},       {"biz_type", 38, 36},     {"extra_fee", 39, 37},
    {"road_factor", 40, 38},
};
constexpr int kRegisterDistributorAt = 0;
constexpr int kRegisterDirectAt = 2;
constexpr int kRegisterStatusAt = 12;
constexpr int kRegisterRatiosAt = 17;
constexpr int kRegisterExtraAt = 41;
constexpr int kModifyStatusAt = 9;
constexpr int kModifyRatiosAt = 14;
constexpr int kModifyExtraAt = 39;
constexpr int kOwnRatiosFrom = 10;   // the branch's five of the fifteen ratios

const QStringList kStatuses = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};

struct Assignments {
    QStringList columns;
    QStringList values;
    void set(const QString& column, const QString& value) {
        const qsizetype at = columns.indexOf(column);
        if (at >= 0) {
            values[at] = value;
            return;
        }
        columns.append(column);
        values.append(value);
    }
    QString get(const char* column) const { return values.value(columns.indexOf(QString::fromLatin1(column))); }
};

Assignments branchAssignments(const ProcContext& ctx, bool change) {
    Assignments a;
    for (const BranchField& f : kBranchFields)
        a.set(QString::fromLatin1(f.column), ctx.value(change ? f.modifyAt : f.registerAt).trimmed());
    a.set(QStringLiteral("name"), ctx.value(1));
    // The business name, then "N" or "Y" with the dispatch range and time, each ended by ",".
    const QStringList extra = ctx.value(change ? kModifyExtraAt : kRegisterExtraAt).split(QLatin1Char(','));
    a.set(QStringLiteral("biz_name"), extra.value(0).trimmed());
    const bool near = extra.value(1) == QLatin1String("Y");
    a.set(QStringLiteral("near_yn"), near ? QStringLiteral("Y") : QStringLiteral("N"));
    if (near) {
        a.set(QStringLiteral("near_range"), extra.value(2).trimmed());
        a.set(QStringLiteral("near_time"), extra.value(3).trimmed());
    }
    a.set(QStringLiteral("address"),
          QStringList{a.get("addr_sido"), a.get("addr_sigungu"), a.get("addr_dong"), a.get("addr_bunji")}
              .join(QLatin1Char(' '))
              .simplified());
    return a;
}

QString valueRefusal(const ProcContext& ctx, const Assignments& a, const QString& status) {
    if (a.get("name").trimmed().isEmpty())
        return QStringLiteral("지사명은 반드시 입력 해야합니다.");
    if (!kStatuses.contains(status))
        return QStringLiteral("상태가 올바르지 않습니다.");
    Q_UNUSED(ctx);
    return {};
}

// The first ten ratios (head office and distributor) as the distributor's branches have them.
QStringList ratiosWithOwn(const QString& stored, const ProcContext& ctx, int at) {
    QStringList ratios = stored.split(QLatin1Char(','));
    while (ratios.size() < 15)
        ratios.append(QStringLiteral("0"));
    for (int i = 0; i < 5; ++i) {
        const QString own = ctx.value(at + i).trimmed();
        ratios[kOwnRatiosFrom + i] = own.isEmpty() ? QStringLiteral("0") : own;
    }
    return ratios.mid(0, 15);
}

const char kDirectRefusal[] = "대표지사는 상태를 사용외로 변경할 수 없습니다.";

// Values: the 34 of the new-branch request (the address as nine fields).
ProcReply registerBranch(ProcContext& ctx) {
    const int level = ctx.scope.level();
    const bool system = ctx.scope.reach() == AccessScope::Reach::Everything;
    if (!system && (level < 40 || level > 42))
        return refuse(QStringLiteral("지사를 등록할 수 없는 사용자입니다."));
    const QString hd = ctx.value(kRegisterDistributorAt).trimmed();
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM distributors WHERE hd_code = ?"), {hd}) ==
        QLatin1String("0"))
        return refuse(QStringLiteral("총판은 반드시 선택해야 합니다."));
    if (!ctx.scope.mayUseDistributor(hd))
        return refuse(QStringLiteral("관리할 수 없는 총판입니다."));
    const QString status = ctx.value(kRegisterStatusAt);
    Assignments a = branchAssignments(ctx, false);
    if (const QString r = valueRefusal(ctx, a, status); !r.isEmpty())
        return refuse(r);
    const bool direct = ctx.value(kRegisterDirectAt) == QLatin1String("Y");
    if (direct && status != QLatin1String("Y"))
        return refuse(QString::fromUtf8(kDirectRefusal));
    if (direct && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE hd_code = ? AND cc_code = br_code"),
                                {hd}) != QLatin1String("0"))
        return refuse(QStringLiteral("총판직할지사는 총판에 1개만 설정 가능합니다."));
    const QString code =
        ctx.db.scalar(QStringLiteral("SELECT CAST(IFNULL(MAX(CAST(br_code AS INTEGER)), 20000) + 1 AS TEXT) "
                                     "FROM branches"));
    const QStringList peer =
        ctx.db.query(QStringLiteral("SELECT cc_code, ratios FROM branches WHERE hd_code = ? AND cc_code <> br_code "
                                    "ORDER BY br_code LIMIT 1"),
                     {hd})
            .value(0);
    a.set(QStringLiteral("cc_code"), direct ? code : peer.value(0));
    a.set(QStringLiteral("ratios"), ratiosWithOwn(peer.value(1), ctx, kRegisterRatiosAt).join(QLatin1Char(',')));
    a.set(QStringLiteral("use_yn"), status);
    a.set(QStringLiteral("cash"), QStringLiteral("0"));
    a.set(QStringLiteral("order_limit"), QStringLiteral("0"));
    a.set(QStringLiteral("deposit"), QStringLiteral("0"));
    a.set(QStringLiteral("reg_date"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    a.set(QStringLiteral("reg_by"), ctx.scope.userId());
    const QStringList marks(a.columns.size() + 2, QStringLiteral("?"));
    ctx.db.run(QStringLiteral("INSERT INTO branches(br_code, hd_code, %1) VALUES(%2)")
                   .arg(a.columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
               QStringList{code, hd} + a.values);
    return ProcReply::rowsOf({{code}});
}

// Values: the 32 of the modify request.
ProcReply modifyBranch(ProcContext& ctx) {
    const QString code = ctx.value(0).trimmed();
    const bool system = ctx.scope.reach() == AccessScope::Reach::Everything;
    if (code.isEmpty() || (!system && ctx.scope.level() < 30) || !ctx.scope.mayUseBranch(code))
        return refuse(QStringLiteral("수정할 수 없는 지사입니다."));
    const QString status = ctx.value(kModifyStatusAt);
    Assignments a = branchAssignments(ctx, true);
    if (const QString r = valueRefusal(ctx, a, status); !r.isEmpty())
        return refuse(r);
    const QStringList stored =
        ctx.db.query(QStringLiteral("SELECT cc_code, ratios FROM branches WHERE br_code = ?"), {code}).value(0);
    if (stored.value(0) == code && status != QLatin1String("Y"))
        return refuse(QString::fromUtf8(kDirectRefusal));
    a.set(QStringLiteral("use_yn"), status);
    // The editor shows a branch its own ratios read-only; only its distributor or the system sets them.
    if (access_rule::maySetBranchRatios(ctx.scope))
        a.set(QStringLiteral("ratios"),
              ratiosWithOwn(stored.value(1), ctx, kModifyRatiosAt).join(QLatin1Char(',')));
    QStringList sets;
    for (const QString& c : a.columns)
        sets.append(c + QStringLiteral(" = ?"));
    ctx.db.run(QStringLiteral("UPDATE branches SET %1 WHERE br_code = ?").arg(sets.join(QStringLiteral(", "))),
               a.values + QStringList{code});
    return ProcReply::rowsOf({{code}});
}

} // namespace

void migrateBranchEditor(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE branches ADD COLUMN reg_by TEXT NOT NULL DEFAULT ''"));
}

void registerBranchEditorHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0304_V_20140306"), AccessRule::menu(30101), registerBranch);
    registry.add(QStringLiteral("SP_CSC_0306_V_20140306"), AccessRule::menu(30102), modifyBranch);
}
