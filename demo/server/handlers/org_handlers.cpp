// The organisation window: the branch and store lists, order sharing between branches and
// multi-store mappings. What a user may list or change is decided by the user logged in on
// the connection; the window's own checks (levels, ratio limits, the distributor that may
// delete a mapping) are made again here.
#include "demo/server/access_scope.h"

#include <utility>
#include <vector>

namespace {

// Reply column and the expression that fills it; columns not named stay empty.
using ColumnMap = std::vector<std::pair<int, const char*>>;

const ColumnMap kBranchColumns = {
    {0, "b.hd_code"},       {1, "d.name"},          {2, "b.br_code"},       {3, "b.name"},
    {4, "b.owner"},         {5, "b.tel"},           {6, "b.mobile"},        {7, "b.use_yn"},
    {8, "b.biz_no"},        {9, "b.cash"},          {10, "b.reg_date"},     {12, "b.email"},
    {13, "b.fax"},          {14, "b.v_account_no"}, {16, "b.map_x"},        {17, "b.map_y"},
    {18, "b.cc_code"},      {19, "b.van_code"},     {20, "b.terminal_id"},
    {22, "IFNULL((SELECT MIN(u.user_id) FROM users u WHERE u.br_code = b.br_code AND u.level = 32), '')"},
    {24, "b.ratios"},       {39, "b.v_bank"},       {40, "b.surcharge_yn"}, {41, "b.addr_sido"},
    {42, "b.addr_sigungu"}, {43, "b.addr_dong"},    {44, "b.addr_ri"},      {45, "b.addr_bunji"},
    {46, "b.addr_road"},    {47, "b.addr_bldg"},    {48, "b.addr_place"},   {49, "b.addr_detail"},
    {50, "b.quick_surcharge_yn"},
    {51, "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '01')"},
    {52, "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '02')"},
    {53, "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '03')"},
    {54, "b.out_bank"},     {55, "b.out_account"},  {56, "b.out_owner"},    {57, "b.biz_con"},
    {58, "b.biz_type"},     {59, "b.add_cook_min"}, {60, "b.extra_fee"},    {61, "b.road_factor"},
    {62, "b.dlv_open_yn"},  {63, "b.biz_name"},
    {64, "b.near_yn"},      {65, "b.near_range"},   {66, "b.near_time"},    {67, "b.order_limit"},
    {68, "b.deposit"},      {69, "b.add_dlv_rate"},
    {70, "IFNULL((SELECT MIN(u.level) FROM users u WHERE u.br_code = b.br_code AND u.level = 32), '')"},
};
constexpr int kBranchReplyColumns = 71;
constexpr int kBranchRatioColumn = 24;   // the fifteen settlement ratios, 24 to 38

const ColumnMap kStoreColumns = {
    {0, "s.br_code"},        {1, "b.name"},           {2, "s.st_code"},        {3, "s.name"},
    {4, "s.biz_no"},         {5, "s.owner"},          {6, "s.email"},          {7, "s.mobile"},
    {8, "s.tel"},            {9, "s.fax"},            {10, "s.memo"},          {11, "s.contract_date"},
    {13, "s.order_yn"},      {14, "s.delivery_yn"},   {15, "s.days_off"},      {16, "s.hours"},
    {17, "s.use_yn"},        {18, "s.map_x"},         {19, "s.map_y"},         {20, "s.cash"},
    {21, "s.addr_sido"},     {22, "s.addr_sigungu"},  {23, "s.addr_dong"},     {24, "s.addr_ri"},
    {25, "s.addr_bunji"},    {26, "s.addr_road"},     {27, "s.addr_bldg"},     {28, "s.addr_place"},
    {29, "s.addr_detail"},   {30, "s.open_yn"},       {31, "s.cancel_min"},    {32, "s.cook_min"},
    {33, "s.van_code"},      {34, "s.grade"},         {35, "s.min_amount"},    {36, "s.terminal_id"},
    {37, "s.fee_order_won"}, {38, "s.fee_order_pct"}, {39, "s.fee_order_month"},
    {40, "s.fee_dlv_won"},   {41, "s.fee_dlv_pct"},   {42, "s.fee_dlv_month"},
    {43, "IFNULL((SELECT MIN(u.user_id) FROM users u WHERE u.st_code = s.st_code AND u.level = 22), '')"},
    {45, "s.start_addr"},    {46, "s.order_settle"},  {47, "s.dlv_settle"},    {48, "s.pay_method"},
    {49, "s.tel050"},        {50, "s.auto_dlv"},      {52, "s.v_account_no"},  {53, "s.v_bank"},
    {54, "s.surcharge_yn"},  {55, "s.surcharge_now"},
    {56, "(SELECT COUNT(*) FROM store_tels t WHERE t.st_code = s.st_code AND t.kind = '02')"},
    {57, "s.out_bank"},      {58, "s.out_account"},   {59, "s.out_owner"},     {60, "s.biz_con"},
    {61, "s.biz_type"},      {62, "s.resident_no"},   {63, "s.store_group"},   {64, "s.add_cook_min"},
    {65, "s.dlv_open_yn"},   {66, "s.min_service_charge"}, {68, "s.picture_yn"}, {69, "s.biz_name"},
    {70, "s.hd_code"},       {71, "s.order_limit"},   {72, "s.deposit"},       {73, "s.add_dlv_fee"},
    {74, "s.add_dlv_rate"},  {75, "s.service_yn"},
};
constexpr int kStoreReplyColumns = 76;
constexpr int kStoreResidentColumn = 62;

QString selectList(const ColumnMap& map) {
    QStringList parts;
    for (const auto& [column, expression] : map)
        parts.append(QString::fromUtf8(expression));
    return parts.join(QStringLiteral(", "));
}

QStringList placed(const QStringList& values, const ColumnMap& map, int width) {
    QStringList row(width);
    for (size_t i = 0; i < map.size(); ++i)
        row[map[i].first] = values.value(qsizetype(i));
    return row;
}

// Only the first seven digits of a resident number leave the server.
QString maskedResidentNumber(const QString& number) {
    if (number.isEmpty())
        return number;
    return number.left(7) + QString(13 - 7, QLatin1Char('*'));
}

// A filter that applies only when its value is given.
struct Filters {
    QStringList where;
    QStringList params;
    void equal(const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        where.append(column + QStringLiteral(" = ?"));
        params.append(value);
    }
    void contains(const QString& column, const QString& value, bool digitsOnly = false) {
        QString v = value.trimmed();
        if (digitsOnly)
            v.remove(QLatin1Char('-'));
        if (v.isEmpty())
            return;
        const QString target =
            digitsOnly ? QStringLiteral("REPLACE(%1, '-', '')").arg(column) : column;
        where.append(QStringLiteral("instr(%1, ?) > 0").arg(target));
        params.append(v);
    }
    void scope(const AccessScope::Condition& c) {
        where.append(c.sql);
        params.append(c.params);
    }
    QString sql() const { return where.join(QStringLiteral(" AND ")); }
};

// Values: distributor, branch, telephone, mobile, representative, registration number, status.
ProcReply branchList(ProcContext& ctx) {
    Filters f;
    f.scope(ctx.scope.branchCondition(QStringLiteral("b")));
    f.equal(QStringLiteral("b.hd_code"), ctx.value(0));
    f.equal(QStringLiteral("b.br_code"), ctx.value(1));
    f.contains(QStringLiteral("b.tel"), ctx.value(2), true);
    f.contains(QStringLiteral("b.mobile"), ctx.value(3), true);
    f.contains(QStringLiteral("b.owner"), ctx.value(4));
    f.contains(QStringLiteral("b.biz_no"), ctx.value(5), true);
    f.equal(QStringLiteral("b.use_yn"), ctx.value(6));
    DbRows rows;
    for (const QStringList& values :
         ctx.db.query(QStringLiteral("SELECT ") + selectList(kBranchColumns) +
                          QStringLiteral(" FROM branches b JOIN distributors d ON d.hd_code = b.hd_code WHERE ") +
                          f.sql() + QStringLiteral(" ORDER BY b.hd_code, b.br_code"),
                      f.params)) {
        QStringList row = placed(values, kBranchColumns, kBranchReplyColumns);
        const QStringList ratios = row.at(kBranchRatioColumn).split(QLatin1Char(','));
        for (int i = 0; i < 15; ++i)
            row[kBranchRatioColumn + i] = ratios.value(i);
        rows.append(row);   // column 23, the master's password, stays empty
    }
    return ProcReply::rowsOf(rows);
}

// Values: distributor, branch, name, telephone, order flag, delivery flag, status,
// registration number, representative.
ProcReply storeList(ProcContext& ctx) {
    Filters f;
    f.scope(ctx.scope.storeCondition(QStringLiteral("s")));
    f.equal(QStringLiteral("s.hd_code"), ctx.value(0));
    f.equal(QStringLiteral("s.br_code"), ctx.value(1));
    f.contains(QStringLiteral("s.name"), ctx.value(2));
    f.contains(QStringLiteral("s.tel"), ctx.value(3), true);
    f.equal(QStringLiteral("s.order_yn"), ctx.value(4));
    f.equal(QStringLiteral("s.delivery_yn"), ctx.value(5));
    f.equal(QStringLiteral("s.use_yn"), ctx.value(6));
    f.contains(QStringLiteral("s.biz_no"), ctx.value(7), true);
    f.contains(QStringLiteral("s.owner"), ctx.value(8));
    DbRows rows;
    for (const QStringList& values :
         ctx.db.query(QStringLiteral("SELECT ") + selectList(kStoreColumns) +
                          QStringLiteral(" FROM stores s JOIN branches b ON b.br_code = s.br_code WHERE ") + f.sql() +
                          QStringLiteral(" ORDER BY s.br_code, s.st_code"),
                      f.params)) {
        QStringList row = placed(values, kStoreColumns, kStoreReplyColumns);
        row[kStoreResidentColumn] = maskedResidentNumber(row.at(kStoreResidentColumn));
        rows.append(row);   // column 44, the master's password, stays empty
    }
    return ProcReply::rowsOf(rows);
}

// ---- order sharing

ProcReply shareDistributors(ProcContext& ctx) {
    return ProcReply::rowsOf(ctx.db.query(QStringLiteral("SELECT hd_code, name FROM distributors ORDER BY hd_code")));
}

ProcReply shareBranches(ProcContext& ctx) {
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT br_code, name FROM branches WHERE hd_code = ? ORDER BY br_code"), {ctx.value(0)}));
}

ProcReply refuseBranch() {
    return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("조회 권한이 없는 지사입니다."));
}

// Columns: receiving distributor code and name, branch code and name, seconds, the ordering
// side's ratio, "Y" when the receiving branch is not in use.
ProcReply shareList(ProcContext& ctx) {
    if (!ctx.scope.mayUseBranch(ctx.value(0)))
        return refuseBranch();
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT b.hd_code, d.name, b.br_code, b.name, CAST(sh.seconds AS TEXT), "
                       "CAST(sh.ratio AS TEXT), CASE WHEN b.use_yn = 'Y' THEN 'N' ELSE 'Y' END FROM br_shares sh "
                       "JOIN branches b ON b.br_code = sh.to_br JOIN distributors d ON d.hd_code = b.hd_code "
                       "WHERE sh.from_br = ? ORDER BY b.hd_code, b.br_code"),
        {ctx.value(0)}));
}

bool wholeNumberIn(const QString& text, int low, int high, int& out) {
    bool ok = false;
    out = text.trimmed().toInt(&ok);
    return ok && out >= low && out <= high;
}

// What a share change must pass before it is written; nothing when it may go ahead.
std::optional<ProcReply> shareChangeRefusal(ProcContext& ctx, const QString& fromBr, const QString& toBr,
                                            const QString& seconds, const QString& ratio) {
    const AccessScope::Reach reach = ctx.scope.reach();
    if (reach != AccessScope::Reach::Everything && reach != AccessScope::Reach::Distributor)
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("공유정보는 총판과 시스템 사용자만 변경할 수 있습니다."));
    if (!ctx.scope.mayUseBranch(fromBr))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("발주지사가 권한 밖의 지사입니다."));
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE br_code = ?"), {toBr}) == QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수주지사가 없습니다."));
    int n = 0;
    if (!wholeNumberIn(seconds, 0, 86400 * 365, n))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("공유시간은 0 이상의 정수여야 합니다."));
    if (!wholeNumberIn(ratio, 0, 100, n))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("정산비율은 0에서 100 사이여야 합니다."));
    return std::nullopt;
}

// Values: ordering distributor and branch, receiving distributor and branch, seconds, ratio.
ProcReply shareAdd(ProcContext& ctx) {
    const QString fromBr = ctx.value(1), toBr = ctx.value(3);
    if (auto refused = shareChangeRefusal(ctx, fromBr, toBr, ctx.value(4), ctx.value(5)))
        return *refused;
    if (ctx.db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {toBr}) != ctx.value(2))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수주총판과 수주지사가 맞지 않습니다."));
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM br_shares WHERE from_br = ? AND to_br = ?"),
                      {fromBr, toBr}) != QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("이미 등록된 공유지사입니다."));
    ctx.db.run(QStringLiteral("INSERT INTO br_shares VALUES(?,?,?,?)"),
               {fromBr, toBr, ctx.value(4).trimmed(), ctx.value(5).trimmed()});
    return ProcReply::rowsOf({{QStringLiteral("1"), QStringLiteral("추가")}});
}

// Values: ordering branch, receiving branch, seconds, ratio, "1" modify or "2" delete.
ProcReply shareChange(ProcContext& ctx) {
    const QString fromBr = ctx.value(0), toBr = ctx.value(1);
    if (auto refused = shareChangeRefusal(ctx, fromBr, toBr, ctx.value(2), ctx.value(3)))
        return *refused;
    int changed = 0;
    if (ctx.value(4) == QLatin1String("1"))
        changed = ctx.db.run(QStringLiteral("UPDATE br_shares SET seconds = ?, ratio = ? WHERE from_br = ? AND to_br = ?"),
                             {ctx.value(2).trimmed(), ctx.value(3).trimmed(), fromBr, toBr});
    else if (ctx.value(4) == QLatin1String("2"))
        changed = ctx.db.run(QStringLiteral("DELETE FROM br_shares WHERE from_br = ? AND to_br = ?"), {fromBr, toBr});
    else
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("알 수 없는 처리구분입니다."));
    if (changed == 0)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("등록된 공유정보가 없습니다."));
    return ProcReply::rowsOf({{QStringLiteral("1"), ctx.value(4)}});
}

// ---- multi-store mapping

const char* const kStoreColumnsOfMapping =
    "s.hd_code, d.name, s.br_code, b.name, s.st_code, s.name";
const char* const kStoreJoins =
    " FROM stores s JOIN branches b ON b.br_code = s.br_code JOIN distributors d ON d.hd_code = s.hd_code ";
const char* const kInAnyMapping =
    "EXISTS (SELECT 1 FROM st_mappings m WHERE m.st_code = s.st_code OR m.mapped_st = s.st_code)";

// Values: distributor, branch, code search, name search. Column 6 "N" for a store in no mapping.
ProcReply mappingCandidates(ProcContext& ctx) {
    if (ctx.value(0).isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("총판은 반드시 선택해야 합니다."));
    Filters f;
    f.scope(ctx.scope.storeCondition(QStringLiteral("s")));
    f.equal(QStringLiteral("s.hd_code"), ctx.value(0));
    f.equal(QStringLiteral("s.br_code"), ctx.value(1));
    f.contains(QStringLiteral("s.st_code"), ctx.value(2));
    f.contains(QStringLiteral("s.name"), ctx.value(3));
    return ProcReply::rowsOf(ctx.db.query(QStringLiteral("SELECT %1, CASE WHEN %2 THEN 'Y' ELSE 'N' END")
                                                  .arg(QString::fromLatin1(kStoreColumnsOfMapping),
                                                       QString::fromLatin1(kInAnyMapping)) +
                                              QString::fromLatin1(kStoreJoins) + QStringLiteral("WHERE ") + f.sql() +
                                              QStringLiteral(" ORDER BY s.br_code, s.st_code"),
                                          f.params));
}

ProcReply refuseStore() {
    return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("조회 권한이 없는 가맹점입니다."));
}

// Values: the selected store. The stores mapped to it.
ProcReply mappedStores(ProcContext& ctx) {
    if (!ctx.scope.mayUseStore(ctx.value(0)))
        return refuseStore();
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT ") + QString::fromLatin1(kStoreColumnsOfMapping) + QString::fromLatin1(kStoreJoins) +
            QStringLiteral("JOIN st_mappings m ON m.mapped_st = s.st_code WHERE m.st_code = ? ORDER BY s.st_code"),
        {ctx.value(0)}));
}

// Values: selected store, mapped store, "1" add or "0" delete.
ProcReply mappingChange(ProcContext& ctx) {
    const QString selected = ctx.value(0).trimmed(), mapped = ctx.value(1).trimmed();
    if (selected.isEmpty() || mapped.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("가맹점코드가 없습니다."));
    if (!ctx.scope.mayUseStore(selected))
        return refuseStore();
    if (ctx.value(2) == QLatin1String("1")) {
        if (selected == mapped)
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("선택가맹점과 공유가맹점은 같을 수 없습니다."));
        if (!ctx.scope.mayUseStore(mapped))
            return refuseStore();
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM st_mappings WHERE st_code = ?1 OR mapped_st = ?1"),
                          {mapped}) != QLatin1String("0"))
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("이미 멀티가맹점으로 설정된 가맹점입니다."));
        ctx.db.run(QStringLiteral("INSERT INTO st_mappings VALUES(?,?)"), {selected, mapped});
        return ProcReply::rowsOf({{QStringLiteral("1"), mapped}});
    }
    if (ctx.value(2) == QLatin1String("0")) {
        const QString mappedHd = ctx.db.scalar(QStringLiteral("SELECT hd_code FROM stores WHERE st_code = ?"), {mapped});
        if (ctx.scope.reach() != AccessScope::Reach::Everything && mappedHd != ctx.scope.session().hdCode)
            return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("타총판의 가맹점은 삭제할 수 없습니다."));
        if (ctx.db.run(QStringLiteral("DELETE FROM st_mappings WHERE st_code = ? AND mapped_st = ?"),
                       {selected, mapped}) == 0)
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("등록된 멀티가맹점 정보가 없습니다."));
        return ProcReply::rowsOf({{QStringLiteral("1"), mapped}});
    }
    return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("알 수 없는 처리구분입니다."));
}

} // namespace

void registerOrgHandlers(HandlerRegistry& registry) {
    constexpr int kShareMenu = 30201;
    constexpr int kMappingMenu = 30401;
    registry.add(QStringLiteral("SP_CSC_0331_V_20131205"), AccessRule::loggedIn(), branchList);
    registry.add(QStringLiteral("SP_CSC_0328_V_20140121"), AccessRule::loggedIn(), storeList);
    registry.add(QStringLiteral("SP_CSC_0332_GET_HD_LIST_SHARE"), AccessRule::loggedIn(), shareDistributors);
    registry.add(QStringLiteral("SP_CSC_0333_GET_BR_LIST_SHARE"), AccessRule::loggedIn(), shareBranches);
    registry.add(QStringLiteral("SP_CSC_0311_GET_BR_SHARE_LIST"), AccessRule::loggedIn(), shareList);
    registry.add(QStringLiteral("SP_CSC_0310_PUT_BR_SHARE_INFO"), AccessRule::menu(kShareMenu), shareAdd);
    registry.add(QStringLiteral("SP_CSC_0312_MOD_BR_SHARE_INFO"), AccessRule::menu(kShareMenu), shareChange);
    registry.add(QStringLiteral("SP_CSC_0344_GET_ST_MAPPING_T"), AccessRule::loggedIn(), mappingCandidates);
    registry.add(QStringLiteral("SP_CSC_0343_GET_ST_MAPPING"), AccessRule::loggedIn(), mappedStores);
    registry.add(QStringLiteral("SP_CSC_0345_PUT_ST_MAPPING"), AccessRule::menu(kMappingMenu), mappingChange);
}
