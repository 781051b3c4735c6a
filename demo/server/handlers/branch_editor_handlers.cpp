// The branch editor: registering a branch of the user's own distributor and changing a branch
// in scope. What the user logged in on the connection may reach is decided here; the
// distributor's direct branch (its own call centre) stays in use.
#include "demo/server/access_rules.h"
#include "demo/server/editor_columns.h"
#include "demo/server/number_holders.h"
#include "demo/server/schema.h"

#include <QDateTime>
#include <vector>

namespace {

// Serves two editor calls, one inserting a row into branches and one updating it. Both turn the
// request into an Assignments list, pass it through valueRefusal, add the columns that only the
// server decides, and build their SQL from that list. Column names in the SQL come from literals
// here, while request values are bound. A branch whose cc_code equals its own br_code is the
// distributor's direct branch, and both handlers depend on that mark. Refusals return code -1
// before anything is written.
ProcReply refuse(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Branch column and the value of the register and modify requests that sets it.
struct BranchField {
    const char* column;
    const char* input;
};

// These names are joined into the SQL text as they stand, so an entry must be a real column of
// branches, and its input must be a name the schemas of both procedures know, or field() throws
// WireNameError.
const std::vector<BranchField> kBranchFields = {
    {"name", "brName"},            {"biz_no", "bizNo"},           {"owner", "ceoName"},
    {"email", "email"},            {"mobile", "mobile"},          {"tel", "tel"},
    {"fax", "fax"},                {"map_x", "mapX"},             {"map_y", "mapY"},
    {"van_code", "vanCode"},       {"terminal_id", "terminalId"}, {"surcharge_yn", "surchargeYn"},
    {"addr_sido", "addrSido"},     {"addr_sigungu", "addrSigungu"}, {"addr_dong", "addrDong"},
    {"addr_ri", "addrRi"},         {"addr_bunji", "addrBunji"},   {"addr_road", "addrRoad"},
    {"addr_bldg", "addrBuilding"}, {"addr_place", "addrPlace"},   {"addr_detail", "addrDetail"},
    {"quick_surcharge_yn", "quickSurchargeYn"}, {"out_bank", "outBankCode"}, {"out_account", "outAccount"},
    {"out_owner", "outOwner"},     {"biz_con", "bizCondition"},   {"biz_type", "bizType"},
    {"extra_fee", "extraDeliveryFee"}, {"road_factor", "roadFactor"},
};
// The branch's own five of the fifteen ratios, the last five, as the editor sends them.
const char* const kOwnRatioInputs[] = {"brOrderFeeRatio", "brServiceCommissionRatio", "brDeliveryFeeRatio",
                                       "brDeliveryCommissionRatio", "brGoodsCommissionRatio"};
// Index of the first own ratio in the comma-separated list of fifteen: the five inputs land at 10
// to 14.
constexpr int kOwnRatiosFrom = 10;

// Compared exactly and untrimmed, so "y" or " Y" is refused.
const QStringList kStatuses = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};

// Two parallel lists: the value at an index belongs to the column at that index, and the SQL
// placeholders rely on that order.
struct Assignments {
    QStringList columns;
    QStringList values;
    void set(const QString& column, const QString& value) {
        // Setting a column again replaces its value in place, so the statement names each column
        // once and later rules can override earlier ones.
        const qsizetype at = columns.indexOf(column);
        if (at >= 0) {
            values[at] = value;
            return;
        }
        columns.append(column);
        values.append(value);
    }
    // A column never set reads as empty, because indexOf gives -1 and value() returns a default
    // for it.
    QString get(const char* column) const { return values.value(columns.indexOf(QString::fromLatin1(column))); }
};

Assignments branchAssignments(const ProcContext& ctx) {
    Assignments a;
    for (const BranchField& f : kBranchFields)
        a.set(QString::fromLatin1(f.column), ctx.field(QLatin1String(f.input)).trimmed());
    // Replaces the trimmed name from the loop with the name exactly as sent; valueRefusal trims
    // again for its own test of emptiness.
    a.set(QStringLiteral("name"), ctx.field(u"brName"));
    // The business name, then "N" or "Y" with the dispatch range and time, each ended by ",".
    const QStringList extra = ctx.field(u"branchExtras").split(QLatin1Char(','));
    a.set(QStringLiteral("biz_name"), extra.value(0).trimmed());
    // For example "Shop,Y,3,20," gives the business name Shop, range 3 and time 20. A short or
    // empty field yields empty parts, which count as "N".
    const bool near = extra.value(1) == QLatin1String("Y");
    a.set(QStringLiteral("near_yn"), near ? QStringLiteral("Y") : QStringLiteral("N"));
    // With "N" the range and time are left out of the list, so an update keeps the stored ones.
    if (near) {
        a.set(QStringLiteral("near_range"), extra.value(2).trimmed());
        a.set(QStringLiteral("near_time"), extra.value(3).trimmed());
    }
    // Composed from values the loop has already set, so it has to come after it.
    a.set(QStringLiteral("address"), editorAddressLine(a.get("addr_sido"), a.get("addr_sigungu"), a.get("addr_dong"),
                                                       a.get("addr_bunji"), a.get("addr_road"), a.get("addr_bldg")));
    return a;
}

// The numbers the editor sends bare: one whose digits did not change stays as stored.
void keepUnchangedNumbers(Db& db, const QString& code, Assignments& a) {
    for (const char* column : {"biz_no", "mobile", "tel", "fax", "out_account"}) {
        // A column name cannot be a bound parameter, so it is put into the text; it comes only
        // from the fixed list above.
        const QString stored =
            db.scalar(QStringLiteral("SELECT %1 FROM branches WHERE br_code = ?").arg(QLatin1String(column)), {code});
        a.set(QString::fromLatin1(column), numberAsKept(a.get(column), stored));
    }
}

// code: the branch changed, empty for a new one. A branch does not take another's business
// number, as a store does not; a change that keeps its own passes.
QString valueRefusal(const ProcContext& ctx, const Assignments& a, const QString& status, const QString& code = {}) {
    if (a.get("name").trimmed().isEmpty())
        return QStringLiteral("지사명은 반드시 입력 해야합니다.");
    if (!kStatuses.contains(status))
        return QStringLiteral("상태가 올바르지 않습니다.");
    // Both sides are compared as digitsOf returns them, so a number sent bare matches its stored
    // form. For a new branch the stored side is empty, and a registration without digits skips the
    // lookup.
    const QString bizNo = digitsOf(a.get("biz_no"));
    const QString stored =
        code.isEmpty() ? QString()
                       : digitsOf(ctx.db.scalar(QStringLiteral("SELECT biz_no FROM branches WHERE br_code = ?"), {code}));
    if (bizNo != stored && branchBusinessNumberHeld(ctx.db, bizNo, code))
        return QStringLiteral("다른 지사가 사용하는 사업자등록번호입니다.");
    return {};
}

// The first ten ratios (head office and distributor) as the distributor's branches have them.
QStringList ratiosWithOwn(const QString& stored, const ProcContext& ctx) {
    QStringList ratios = stored.split(QLatin1Char(','));
    // A shorter stored list is filled with "0" first, so that writing indexes 10 to 14 stays
    // within bounds: twelve stored ratios get three zeros.
    while (ratios.size() < 15)
        ratios.append(QStringLiteral("0"));
    for (int i = 0; i < 5; ++i) {
        // An empty input stores "0"; it does not keep the earlier ratio.
        const QString own = ctx.field(QLatin1String(kOwnRatioInputs[i])).trimmed();
        ratios[kOwnRatiosFrom + i] = own.isEmpty() ? QStringLiteral("0") : own;
    }
    // Drops whatever a longer stored list holds beyond the fifteenth ratio.
    return ratios.mid(0, 15);
}

const char kDirectRefusal[] = "대표지사는 상태를 사용외로 변경할 수 없습니다.";

ProcReply registerBranch(ProcContext& ctx) {
    const int level = ctx.scope.level();
    const bool system = ctx.scope.reach() == AccessScope::Reach::Everything;
    // Users whose reach is not everything need a level from 40 to 42; the distributor itself is
    // checked against their scope further down.
    if (!system && (level < 40 || level > 42))
        return refuse(QStringLiteral("지사를 등록할 수 없는 사용자입니다."));
    const QString hd = ctx.field(u"hdCode").trimmed();
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM distributors WHERE hd_code = ?"), {hd}) ==
        QLatin1String("0"))
        return refuse(QStringLiteral("총판은 반드시 선택해야 합니다."));
    if (!ctx.scope.mayUseDistributor(hd))
        return refuse(QStringLiteral("관리할 수 없는 총판입니다."));
    const QString status = ctx.field(u"status");
    Assignments a = branchAssignments(ctx);
    if (const QString r = valueRefusal(ctx, a, status); !r.isEmpty())
        return refuse(r);
    const bool direct = ctx.field(u"directBranch") == QLatin1String("Y");
    if (direct && status != QLatin1String("Y"))
        return refuse(QString::fromUtf8(kDirectRefusal));
    // A distributor has at most one direct branch, recognised by cc_code being equal to br_code.
    if (direct && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE hd_code = ? AND cc_code = br_code"),
                                {hd}) != QLatin1String("0"))
        return refuse(QStringLiteral("총판직할지사는 총판에 1개만 설정 가능합니다."));
    // Codes are compared as integers because as text "9999" would sort above "10000". A highest
    // code of 20007 gives 20008, and an empty table gives 20001.
    const QString code =
        ctx.db.scalar(QStringLiteral("SELECT CAST(IFNULL(MAX(CAST(br_code AS INTEGER)), 20000) + 1 AS TEXT) "
                                     "FROM branches"));
    // The distributor's ordinary branch with the lowest code lends the new one its call centre and
    // first ten ratios. Without such a branch the list is empty and value() yields empty strings.
    const QStringList peer =
        ctx.db.query(QStringLiteral("SELECT cc_code, ratios FROM branches WHERE hd_code = ? AND cc_code <> br_code "
                                    "ORDER BY br_code LIMIT 1"),
                     {hd})
            .value(0);
    // Storing its own code here is what makes the branch direct for every later check.
    a.set(QStringLiteral("cc_code"), direct ? code : peer.value(0));
    a.set(QStringLiteral("ratios"), ratiosWithOwn(peer.value(1), ctx).join(QLatin1Char(',')));
    a.set(QStringLiteral("use_yn"), status);
    a.set(QStringLiteral("cash"), QStringLiteral("0"));
    a.set(QStringLiteral("order_limit"), QStringLiteral("0"));
    a.set(QStringLiteral("deposit"), QStringLiteral("0"));
    a.set(QStringLiteral("reg_date"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    a.set(QStringLiteral("reg_by"), ctx.scope.userId());
    // Two more marks than the list has columns, for br_code and hd_code, whose values go first in
    // the parameters.
    const QStringList marks(a.columns.size() + 2, QStringLiteral("?"));
    ctx.db.run(QStringLiteral("INSERT INTO branches(br_code, hd_code, %1) VALUES(%2)")
                   .arg(a.columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
               QStringList{code, hd} + a.values);
    return ProcReply::rowsOf({ctx.row().set(u"brCode", code).take()});
}

ProcReply modifyBranch(ProcContext& ctx) {
    const QString code = ctx.field(u"brCode").trimmed();
    const bool system = ctx.scope.reach() == AccessScope::Reach::Everything;
    // The empty code is refused first, so the later comparison of cc_code with the code cannot
    // match on two empty strings.
    if (code.isEmpty() || (!system && ctx.scope.level() < 30) || !ctx.scope.mayUseBranch(code))
        return refuse(QStringLiteral("수정할 수 없는 지사입니다."));
    const QString status = ctx.field(u"status");
    Assignments a = branchAssignments(ctx);
    if (const QString r = valueRefusal(ctx, a, status, code); !r.isEmpty())
        return refuse(r);
    // Read before the update: cc_code tells whether this is the direct branch, and the ratios
    // supply the first ten that the editor may not change.
    const QStringList stored =
        ctx.db.query(QStringLiteral("SELECT cc_code, ratios FROM branches WHERE br_code = ?"), {code}).value(0);
    // The direct branch accepts only "Y", so "S" is refused as well as "E".
    if (stored.value(0) == code && status != QLatin1String("Y"))
        return refuse(QString::fromUtf8(kDirectRefusal));
    // Must run before the SET list is bound, as it replaces values in the list.
    keepUnchangedNumbers(ctx.db, code, a);
    a.set(QStringLiteral("use_yn"), status);
    // The editor shows a branch its own ratios read-only; only its distributor or the system sets them.
    if (access_rule::maySetBranchRatios(ctx.scope))
        a.set(QStringLiteral("ratios"),
              ratiosWithOwn(stored.value(1), ctx).join(QLatin1Char(',')));
    // Columns absent from the list stay as stored, among them the ratios when the user may not set
    // them.
    QStringList sets;
    for (const QString& c : a.columns)
        sets.append(c + QStringLiteral(" = ?"));
    // The code is bound last because its placeholder follows those of the SET list.
    ctx.db.run(QStringLiteral("UPDATE branches SET %1 WHERE br_code = ?").arg(sets.join(QStringLiteral(", "))),
               a.values + QStringList{code});
    return ProcReply::rowsOf({ctx.row().set(u"brCode", code).take()});
}

} // namespace

void migrateBranchEditor(Db& db, const SeedOptions&) {
    // Rows already there take the empty default; registerBranch fills the column with the
    // registering user's id, so it needs this migration to have run.
    db.exec(QStringLiteral("ALTER TABLE branches ADD COLUMN reg_by TEXT NOT NULL DEFAULT ''"));
}

void registerBranchEditorHandlers(HandlerRegistry& registry) {
    // The server checks the menu right before the handler runs, so the handlers test only level
    // and scope.
    registry.add(QStringLiteral("SP_CSC_0304_V_20140306"), AccessRule::menu(30101), registerBranch);
    registry.add(QStringLiteral("SP_CSC_0306_V_20140306"), AccessRule::menu(30102), modifyBranch);
}
