// The organisation window: the branch and store lists, order sharing between branches and
// multi-store mappings. What a user may list or change is decided by the user logged in on
// the connection; the window's own checks (levels, ratio limits, the distributor that may
// delete a mapping) are made again here.
#include "demo/server/access_scope.h"

#include <utility>
#include <vector>

namespace {

// Reply column and the expression that fills it; columns not named stay empty.
using ColumnMap = std::vector<std::pair<const char*, const char*>>;

// The expressions use the aliases b and d, so a query built from this map has to read branches as
// b and distributors as d. The fifteen ratios have no entries because they come from the single
// column b.ratios, which branchList reads after the map's own columns. Both master subqueries look
// only at level 32 users of the branch, so masterLevel is either 32 or empty, and MIN picks one
// user id when several users match.
const ColumnMap kBranchColumns = {
    {"hdCode", "b.hd_code"},        {"hdName", "d.name"},          {"brCode", "b.br_code"},
    {"brName", "b.name"},           {"ceoName", "b.owner"},        {"tel", "b.tel"},
    {"mobile", "b.mobile"},         {"status", "b.use_yn"},        {"bizNo", "b.biz_no"},
    {"brCash", "b.cash"},           {"regDate", "b.reg_date"},     {"email", "b.email"},
    {"fax", "b.fax"},               {"virtualAccountNo", "b.v_account_no"},
    {"mapX", "b.map_x"},            {"mapY", "b.map_y"},           {"callCenterCode", "b.cc_code"},
    {"vanCode", "b.van_code"},      {"terminalId", "b.terminal_id"},
    {"masterId", "IFNULL((SELECT MIN(u.user_id) FROM users u WHERE u.br_code = b.br_code AND u.level = 32), '')"},
    {"virtualBank", "b.v_bank"},    {"surchargeYn", "b.surcharge_yn"}, {"addrSido", "b.addr_sido"},
    {"addrSigungu", "b.addr_sigungu"}, {"addrDong", "b.addr_dong"}, {"addrRi", "b.addr_ri"},
    {"addrBunji", "b.addr_bunji"},  {"addrRoad", "b.addr_road"},   {"addrBuilding", "b.addr_bldg"},
    {"addrPlace", "b.addr_place"},  {"addrDetail", "b.addr_detail"},
    {"quickSurchargeYn", "b.quick_surcharge_yn"},
    {"orderTelCount", "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '01')"},
    {"deliveryTelCount", "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '02')"},
    {"quickTelCount", "(SELECT COUNT(*) FROM branch_tels t WHERE t.br_code = b.br_code AND t.kind = '03')"},
    {"outBankCode", "b.out_bank"},  {"outAccount", "b.out_account"}, {"outOwner", "b.out_owner"},
    {"bizCondition", "b.biz_con"},  {"bizType", "b.biz_type"},     {"addCookMinutes", "b.add_cook_min"},
    {"extraDeliveryFee", "b.extra_fee"}, {"roadFactor", "b.road_factor"}, {"deliveryOpen", "b.dlv_open_yn"},
    {"bizName", "b.biz_name"},      {"nearDispatch", "b.near_yn"}, {"nearRange", "b.near_range"},
    {"nearSeconds", "b.near_time"}, {"orderLimitCash", "b.order_limit"}, {"depositCash", "b.deposit"},
    {"addDeliveryRate", "b.add_dlv_rate"},
    {"masterLevel", "IFNULL((SELECT MIN(u.level) FROM users u WHERE u.br_code = b.br_code AND u.level = 32), '')"},
};
// The fifteen settlement ratios, stored as one comma list: head office, distributor, branch.
constexpr int kRatioCount = 15;

// The aliases needed here are s for stores and b for branches. The resident number has no entry:
// placed copies every mapped value as it is stored, so storeList selects that column separately
// and masks it before it is set.
const ColumnMap kStoreColumns = {
    {"brCode", "s.br_code"},           {"brName", "b.name"},              {"stCode", "s.st_code"},
    {"stName", "s.name"},              {"bizNo", "s.biz_no"},             {"ceoName", "s.owner"},
    {"email", "s.email"},              {"mobile", "s.mobile"},            {"tel", "s.tel"},
    {"fax", "s.fax"},                  {"memo", "s.memo"},                {"regDate", "s.contract_date"},
    {"orderStore", "s.order_yn"},      {"deliveryStore", "s.delivery_yn"}, {"daysOff", "s.days_off"},
    {"hours", "s.hours"},              {"status", "s.use_yn"},            {"mapX", "s.map_x"},
    {"mapY", "s.map_y"},               {"stCash", "s.cash"},              {"addrSido", "s.addr_sido"},
    {"addrSigungu", "s.addr_sigungu"}, {"addrDong", "s.addr_dong"},       {"addrRi", "s.addr_ri"},
    {"addrBunji", "s.addr_bunji"},     {"addrRoad", "s.addr_road"},       {"addrBuilding", "s.addr_bldg"},
    {"addrPlace", "s.addr_place"},     {"addrDetail", "s.addr_detail"},   {"orderOpen", "s.open_yn"},
    {"cancelMinutes", "s.cancel_min"}, {"cookMinutes", "s.cook_min"},     {"vanCode", "s.van_code"},
    {"grade", "s.grade"},              {"minOrderAmount", "s.min_amount"}, {"terminalId", "s.terminal_id"},
    {"orderFeeWon", "s.fee_order_won"}, {"orderFeePercent", "s.fee_order_pct"},
    {"orderFeeMonthly", "s.fee_order_month"}, {"deliveryFeeWon", "s.fee_dlv_won"},
    {"deliveryFeePercent", "s.fee_dlv_pct"}, {"deliveryFeeMonthly", "s.fee_dlv_month"},
    {"masterId", "IFNULL((SELECT MIN(u.user_id) FROM users u WHERE u.st_code = s.st_code AND u.level = 22), '')"},
    {"startAddress", "s.start_addr"},  {"orderSettleDay", "s.order_settle"}, {"deliverySettleDay", "s.dlv_settle"},
    {"payMethod", "s.pay_method"},     {"tel050", "s.tel050"},            {"autoDelivery", "s.auto_dlv"},
    {"virtualAccountNo", "s.v_account_no"}, {"virtualBank", "s.v_bank"},  {"surchargeUse", "s.surcharge_yn"},
    {"surchargeNow", "s.surcharge_now"},
    {"deliveryTelCount", "(SELECT COUNT(*) FROM store_tels t WHERE t.st_code = s.st_code AND t.kind = '02')"},
    {"outBankCode", "s.out_bank"},     {"outAccount", "s.out_account"},   {"outOwner", "s.out_owner"},
    {"bizCondition", "s.biz_con"},     {"bizType", "s.biz_type"},
    {"storeGroup", "s.store_group"},   {"addCookMinutes", "s.add_cook_min"}, {"deliveryOpen", "s.dlv_open_yn"},
    {"minServiceCharge", "s.min_service_charge"}, {"pictureYn", "s.picture_yn"}, {"bizName", "s.biz_name"},
    {"hdCode", "s.hd_code"},           {"orderLimitCash", "s.order_limit"}, {"depositCash", "s.deposit"},
    {"addDeliveryFee", "s.add_dlv_fee"}, {"addDeliveryRate", "s.add_dlv_rate"}, {"serviceYn", "s.service_yn"},
};

// The expressions carry no AS names, so a value is known only by its position. placed walks the
// same map in the same order. A query may add columns of its own only after this list, where the
// first of them has the index map.size().
QString selectList(const ColumnMap& map) {
    QStringList parts;
    for (const auto& [column, expression] : map)
        parts.append(QString::fromUtf8(expression));
    return parts.join(QStringLiteral(", "));
}

// A reply row of the map's columns from the query's values in the map's order.
WireRowWriter& placed(WireRowWriter& row, const QStringList& values, const ColumnMap& map) {
    // QStringList::value gives an empty string for an index past the end, so a row with too few
    // values leaves cells empty instead of failing. The returned reference is the caller's own
    // row.
    for (size_t i = 0; i < map.size(); ++i)
        row.set(QLatin1String(map[i].first), values.value(qsizetype(i)));
    return row;
}

// Only the first seven digits of a resident number leave the server.
QString maskedResidentNumber(const QString& number) {
    // An empty number stays empty; otherwise a store without one would show six stars, as if a
    // number were on record.
    if (number.isEmpty())
        return number;
    // A stored "1234567890123" goes out as "1234567******": seven digits kept, and 13 - 7 = 6
    // stars for the rest.
    return number.left(7) + QString(13 - 7, QLatin1Char('*'));
}

// A filter that applies only when its value is given.
struct Filters {
    // Each condition and its values are added together, so the question marks in where and the
    // entries in params stay in the same order. A condition added to one list alone would shift
    // every later value to the wrong mark.
    QStringList where;
    QStringList params;
    // The column name becomes part of the SQL text and only the value is bound, so the column must
    // be a literal from the code and never something the client sent.
    void equal(const QString& column, const QString& value) {
        // The value is not trimmed here, unlike in contains: a value of blanks still counts as
        // given and is compared as it stands.
        if (value.isEmpty())
            return;
        where.append(column + QStringLiteral(" = ?"));
        params.append(value);
    }
    // The search uses instr, so the value may stand anywhere in the column, and % or _ in it are
    // ordinary characters, which they would not be with LIKE.
    void contains(const QString& column, const QString& value, bool digitsOnly = false) {
        QString v = value.trimmed();
        // Hyphens are dropped from the value here and from the column through REPLACE below, so
        // the two sides compare alike. "1234-56" becomes "123456" and finds a stored
        // "010-1234-5678", which is read as "01012345678".
        if (digitsOnly)
            v.remove(QLatin1Char('-'));
        // The test comes after trimming and removing hyphens, so a value of only blanks, or only
        // "-" in a digits search, sets no filter.
        if (v.isEmpty())
            return;
        const QString target =
            digitsOnly ? QStringLiteral("REPLACE(%1, '-', '')").arg(column) : column;
        where.append(QStringLiteral("instr(%1, ?) > 0").arg(target));
        params.append(v);
    }
    // The condition is joined to the others with AND, so an OR inside it has to stand in brackets.
    // Its values are added in one go, after those of the conditions already there.
    void scope(const AccessScope::Condition& c) {
        where.append(c.sql);
        params.append(c.params);
    }
    // Without any condition this is an empty string, and a query ending its WHERE with it would
    // not parse. The list handlers add the access scope first, so at least one condition is there.
    QString sql() const { return where.join(QStringLiteral(" AND ")); }
};

// Values: distributor, branch, telephone, mobile, representative, registration number, status.
ProcReply branchList(ProcContext& ctx) {
    // The access scope goes in first and the client's fields are joined to it with AND, so they
    // can only narrow what the user may see. A distributor or branch code outside the user's reach
    // gives an empty list, not an error.
    Filters f;
    f.scope(ctx.scope.branchCondition(QStringLiteral("b")));
    f.equal(QStringLiteral("b.hd_code"), ctx.field(u"hdCode"));
    f.equal(QStringLiteral("b.br_code"), ctx.field(u"brCode"));
    // Telephone, mobile and registration numbers are searched without hyphens, so it does not
    // matter how the user typed them or how they were stored. The representative's name is
    // searched as typed.
    f.contains(QStringLiteral("b.tel"), ctx.field(u"tel"), true);
    f.contains(QStringLiteral("b.mobile"), ctx.field(u"mobile"), true);
    f.contains(QStringLiteral("b.owner"), ctx.field(u"ceoName"));
    f.contains(QStringLiteral("b.biz_no"), ctx.field(u"bizNo"), true);
    f.equal(QStringLiteral("b.use_yn"), ctx.field(u"status"));
    const ProcSchema& wire = ctx.schema();
    // Only the first ratio column is looked up by name; the others are taken by position. The
    // reply schema must therefore keep all fifteen next to each other, in the order of the stored
    // comma list. With fewer columns after the first, ratioColumns.at below would run past the
    // end.
    const QStringList ratioColumns = wire.columns.mid(wire.column(u"hqOrderFeeRatio"), kRatioCount);
    DbRows rows;
    // b.ratios follows the map's expressions, so its value has the index kBranchColumns.size().
    // The join is an inner one: a branch whose distributor has no row is not listed.
    for (const QStringList& values :
         ctx.db.query(QStringLiteral("SELECT ") + selectList(kBranchColumns) +
                          QStringLiteral(", b.ratios FROM branches b JOIN distributors d ON d.hd_code = b.hd_code "
                                         "WHERE ") +
                          f.sql() + QStringLiteral(" ORDER BY b.hd_code, b.br_code"),
                      f.params)) {
        WireRowWriter row = ctx.row();
        placed(row, values, kBranchColumns);
        const QStringList ratios = values.value(qsizetype(kBranchColumns.size())).split(QLatin1Char(','));
        // A list with fewer than fifteen parts leaves the remaining ratios empty, and parts beyond
        // the fifteenth are ignored. A stored "10,5" fills the first two columns and leaves
        // thirteen empty.
        for (int i = 0; i < kRatioCount; ++i)
            row.set(ratioColumns.at(i), ratios.value(i));
        rows.append(row.take());   // the master's password stays empty
    }
    return ProcReply::rowsOf(rows);
}

// Values: distributor, branch, name, telephone, order flag, delivery flag, status,
// registration number, representative.
ProcReply storeList(ProcContext& ctx) {
    // This is built like branchList: the user's store scope first, then the optional filters, each
    // of which can only shorten the list.
    Filters f;
    f.scope(ctx.scope.storeCondition(QStringLiteral("s")));
    f.equal(QStringLiteral("s.hd_code"), ctx.field(u"hdCode"));
    f.equal(QStringLiteral("s.br_code"), ctx.field(u"brCode"));
    // Names are searched with their hyphens, since a hyphen may belong to the name; the telephone
    // and registration number below are searched without them.
    f.contains(QStringLiteral("s.name"), ctx.field(u"stName"));
    f.contains(QStringLiteral("s.tel"), ctx.field(u"tel"), true);
    f.equal(QStringLiteral("s.order_yn"), ctx.field(u"orderStore"));
    f.equal(QStringLiteral("s.delivery_yn"), ctx.field(u"deliveryStore"));
    f.equal(QStringLiteral("s.use_yn"), ctx.field(u"status"));
    f.contains(QStringLiteral("s.biz_no"), ctx.field(u"bizNo"), true);
    f.contains(QStringLiteral("s.owner"), ctx.field(u"ceoName"));
    DbRows rows;
    // The resident number is the last column selected, after the map's expressions, so it is read
    // at kStoreColumns.size(). The branches are joined for the branch's name, and a store whose
    // branch has no row drops out.
    for (const QStringList& values :
         ctx.db.query(QStringLiteral("SELECT ") + selectList(kStoreColumns) +
                          QStringLiteral(", s.resident_no FROM stores s JOIN branches b ON b.br_code = s.br_code "
                                         "WHERE ") +
                          f.sql() + QStringLiteral(" ORDER BY s.br_code, s.st_code"),
                      f.params)) {
        WireRowWriter row = ctx.row();
        placed(row, values, kStoreColumns);
        row.set(u"residentNo", maskedResidentNumber(values.value(qsizetype(kStoreColumns.size()))));
        rows.append(row.take());   // the master's password stays empty
    }
    return ProcReply::rowsOf(rows);
}

// ---- order sharing

ProcReply shareDistributors(ProcContext& ctx) {
    // The list is not narrowed to the user's reach, because orders may be shared with a branch of
    // another distributor. shareAdd accepts any existing receiving branch as long as it belongs to
    // the distributor named with it.
    return ProcReply::rowsOf(
        ctx.namedRows(QStringLiteral("SELECT hd_code AS hdCode, name AS hdName FROM distributors ORDER BY hd_code")));
}

// As with the distributors, these are candidates for the receiving side, so the user's scope is
// not applied. An empty distributor code is compared like any other value and does not mean all
// branches.
ProcReply shareBranches(ProcContext& ctx) {
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT br_code AS brCode, name AS brName FROM branches WHERE hd_code = ? ORDER BY br_code"),
        {ctx.field(u"hdCode")}));
}

// The receiving branches of an ordering branch; "Y" in the last column when the receiving
// branch is not in use.
ProcReply shareList(ProcContext& ctx) {
    // Only the ordering branch has to be within the user's reach. The receiving branches are
    // listed whoever they belong to, since a share may cross distributors.
    const QString fromBr = ctx.field(u"brCode");
    if (!ctx.scope.mayUseBranch(fromBr))
        return AccessScope::branchOutOfReach();
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT b.hd_code AS hdCode, d.name AS hdName, b.br_code AS brCode, b.name AS brName, "
                       "CAST(sh.seconds AS TEXT) AS shareSeconds, CAST(sh.ratio AS TEXT) AS orderingRatio, "
                       "CASE WHEN b.use_yn = 'Y' THEN 'N' ELSE 'Y' END AS stoppedYn FROM br_shares sh "
                       "JOIN branches b ON b.br_code = sh.to_br JOIN distributors d ON d.hd_code = b.hd_code "
                       "WHERE sh.from_br = ? ORDER BY b.hd_code, b.br_code"),
        {fromBr}));
}

// Both bounds are included. An empty text, a decimal such as "12.5" or a number too large for an
// int fails in toInt and is refused. Blanks around the number are accepted, so callers that store
// the text have to trim it themselves. out is overwritten even when the answer is false.
bool wholeNumberIn(const QString& text, int low, int high, int& out) {
    bool ok = false;
    out = text.trimmed().toInt(&ok);
    return ok && out >= low && out <= high;
}

// What a share change must pass before it is written; nothing when it may go ahead.
std::optional<ProcReply> shareChangeRefusal(ProcContext& ctx, const QString& fromBr, const QString& toBr,
                                            const QString& seconds, const QString& ratio) {
    // The level is tested before the codes, so a user below distributor level gets -4 whatever
    // branches were sent, and learns nothing about whether they exist.
    const AccessScope::Reach reach = ctx.scope.reach();
    if (reach != AccessScope::Reach::Everything && reach != AccessScope::Reach::Distributor)
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("공유정보는 총판과 시스템 사용자만 변경할 수 있습니다."));
    // A distributor may change shares only for ordering branches within reach; the receiving
    // branch is asked only to exist.
    if (!ctx.scope.mayUseBranch(fromBr))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("발주지사가 권한 밖의 지사입니다."));
    // The count comes back as text, hence the comparison with "0".
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE br_code = ?"), {toBr}) == QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수주지사가 없습니다."));
    int n = 0;
    // The upper limit is a year of 365 days: 86400 * 365 = 31,536,000 seconds, which still fits in
    // an int. Zero is allowed.
    if (!wholeNumberIn(seconds, 0, 86400 * 365, n))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("공유시간은 0 이상의 정수여야 합니다."));
    // n is only a place for the parsed number. The callers write the trimmed text they were given,
    // so the tests here have to cover exactly that text.
    if (!wholeNumberIn(ratio, 0, 100, n))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("정산비율은 0에서 100 사이여야 합니다."));
    return std::nullopt;
}

// A new share passes the common checks first and then two that only matter when adding: that the
// receiving distributor and branch belong together, and that the pair is not registered yet.
ProcReply shareAdd(ProcContext& ctx) {
    const QString fromBr = ctx.field(u"fromBrCode"), toBr = ctx.field(u"toBrCode");
    const QString seconds = ctx.field(u"shareSeconds"), ratio = ctx.field(u"orderingRatio");
    if (auto refused = shareChangeRefusal(ctx, fromBr, toBr, seconds, ratio))
        return *refused;
    // The distributor and the branch arrive as separate fields; without this test a share could be
    // saved for a branch other than the one the user saw under the chosen distributor.
    if (ctx.db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {toBr}) != ctx.field(u"toHdCode"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수주총판과 수주지사가 맞지 않습니다."));
    // The pair has a direction: an existing share from A to B refuses a second A to B but not one
    // from B to A.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM br_shares WHERE from_br = ? AND to_br = ?"),
                      {fromBr, toBr}) != QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("이미 등록된 공유지사입니다."));
    // The insert names no columns, so the values must follow the table's order: ordering branch,
    // receiving branch, seconds, ratio. A column added to br_shares would break this statement.
    ctx.db.run(QStringLiteral("INSERT INTO br_shares VALUES(?,?,?,?)"),
               {fromBr, toBr, seconds.trimmed(), ratio.trimmed()});
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).set(u"action", QStringLiteral("추가")).take()});
}

// Action "1" modifies, "2" deletes.
ProcReply shareChange(ProcContext& ctx) {
    const QString fromBr = ctx.field(u"fromBrCode"), toBr = ctx.field(u"toBrCode");
    const QString seconds = ctx.field(u"shareSeconds"), ratio = ctx.field(u"orderingRatio");
    const QString action = ctx.field(u"action");
    // The checks run before the action is looked at, so a delete also needs seconds and a ratio
    // that are in range, although it does not use them.
    if (auto refused = shareChangeRefusal(ctx, fromBr, toBr, seconds, ratio))
        return *refused;
    int changed = 0;
    if (action == QLatin1String("1"))
        changed = ctx.db.run(QStringLiteral("UPDATE br_shares SET seconds = ?, ratio = ? WHERE from_br = ? AND to_br = ?"),
                             {seconds.trimmed(), ratio.trimmed(), fromBr, toBr});
    else if (action == QLatin1String("2"))
        changed = ctx.db.run(QStringLiteral("DELETE FROM br_shares WHERE from_br = ? AND to_br = ?"), {fromBr, toBr});
    else
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("알 수 없는 처리구분입니다."));
    // Both statements report the number of rows they touched. None means that the pair is not
    // registered, so a modification never creates a share.
    if (changed == 0)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("등록된 공유정보가 없습니다."));
    // The action goes back as the code that was sent, where shareAdd answers with a word.
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).set(u"action", action).take()});
}

// ---- multi-store mapping

const char* const kStoreColumnsOfMapping =
    "s.hd_code AS hdCode, d.name AS hdName, s.br_code AS brCode, b.name AS brName, s.st_code AS stCode, "
    "s.name AS stName";
// These joins supply the aliases s, b and d that kStoreColumnsOfMapping uses. The distributor is
// joined by the store's own code, not through its branch. The blanks at both ends let the text
// stand between other parts of a query.
const char* const kStoreJoins =
    " FROM stores s JOIN branches b ON b.br_code = s.br_code JOIN distributors d ON d.hd_code = s.hd_code ";
// Both sides of a mapping count, the selected store and the store mapped to it. The test refers to
// s, so it only works in a query that reads stores under that alias.
const char* const kInAnyMapping =
    "EXISTS (SELECT 1 FROM st_mappings m WHERE m.st_code = s.st_code OR m.mapped_st = s.st_code)";

// The last column is "N" for a store in no mapping.
ProcReply mappingCandidates(ProcContext& ctx) {
    const QString hd = ctx.field(u"hdCode");
    // Filters::equal would silently drop an empty distributor and list every store within the
    // user's reach, so the missing value is refused here.
    if (hd.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("총판은 반드시 선택해야 합니다."));
    Filters f;
    f.scope(ctx.scope.storeCondition(QStringLiteral("s")));
    f.equal(QStringLiteral("s.hd_code"), hd);
    f.equal(QStringLiteral("s.br_code"), ctx.field(u"brCode"));
    f.contains(QStringLiteral("s.st_code"), ctx.field(u"stCode"));
    f.contains(QStringLiteral("s.name"), ctx.field(u"stName"));
    // The arg call applies only to the first literal, before the parts are joined, so a % in the
    // filter text could not be taken for a placeholder. The question marks all come from f.sql(),
    // so f.params alone fills them in the right order.
    return ProcReply::rowsOf(ctx.namedRows(QStringLiteral("SELECT %1, CASE WHEN %2 THEN 'Y' ELSE 'N' END AS mappedYn")
                                                  .arg(QString::fromLatin1(kStoreColumnsOfMapping),
                                                       QString::fromLatin1(kInAnyMapping)) +
                                              QString::fromLatin1(kStoreJoins) + QStringLiteral("WHERE ") + f.sql() +
                                              QStringLiteral(" ORDER BY s.br_code, s.st_code"),
                                          f.params));
}

// The stores mapped to the selected store.
ProcReply mappedStores(ProcContext& ctx) {
    const QString selected = ctx.field(u"stCode");
    // Only the selected store is checked against the user's reach. The query follows a mapping
    // from the selected store to its mapped ones; where the selected store is itself mapped to
    // another, that other store is not listed.
    if (!ctx.scope.mayUseStore(selected))
        return AccessScope::storeOutOfReach();
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") + QString::fromLatin1(kStoreColumnsOfMapping) + QString::fromLatin1(kStoreJoins) +
            QStringLiteral("JOIN st_mappings m ON m.mapped_st = s.st_code WHERE m.st_code = ? ORDER BY s.st_code"),
        {selected}));
}

// Action "1" adds, "0" deletes.
ProcReply mappingChange(ProcContext& ctx) {
    const QString selected = ctx.field(u"stCode").trimmed(), mapped = ctx.field(u"mappedStCode").trimmed();
    const QString action = ctx.field(u"action");
    // Both actions end in this same reply. It holds ctx and mapped by reference, which is fine
    // because it is called only before the function returns.
    const auto done = [&ctx, &mapped] {
        return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).set(u"mappedStCode", mapped).take()});
    };
    if (selected.isEmpty() || mapped.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("가맹점코드가 없습니다."));
    // The selected store must be within reach for adding as well as for deleting, so the test
    // stands before the action is read.
    if (!ctx.scope.mayUseStore(selected))
        return AccessScope::storeOutOfReach();
    if (action == QLatin1String("1")) {
        if (selected == mapped)
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("선택가맹점과 공유가맹점은 같을 수 없습니다."));
        // Adding needs both stores within reach. Deleting has a rule of its own for the mapped
        // store, further down.
        if (!ctx.scope.mayUseStore(mapped))
            return AccessScope::storeOutOfReach();
        // The mapped store may not stand on either side of any mapping, while the selected store
        // is not tested, so it can have several. With A to B present, A to C is accepted, but C to
        // B is refused because B is taken, and so is B to A because A already heads a mapping. ?1
        // stands twice in the text and is bound once.
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM st_mappings WHERE st_code = ?1 OR mapped_st = ?1"),
                          {mapped}) != QLatin1String("0"))
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("이미 멀티가맹점으로 설정된 가맹점입니다."));
        // The values go by position: the selected store first, then the mapped one. Swapped, they
        // would turn the mapping round.
        ctx.db.run(QStringLiteral("INSERT INTO st_mappings VALUES(?,?)"), {selected, mapped});
        return done();
    }
    if (action == QLatin1String("0")) {
        // For a delete the mapped store is judged by its distributor alone: it must be the one in
        // the user's session, unless the user reaches everything. mayUseStore is not asked about
        // it here.
        const QString mappedHd = ctx.db.scalar(QStringLiteral("SELECT hd_code FROM stores WHERE st_code = ?"), {mapped});
        if (ctx.scope.reach() != AccessScope::Reach::Everything && mappedHd != ctx.scope.session().hdCode)
            return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("타총판의 가맹점은 삭제할 수 없습니다."));
        // The direction counts here too: a mapping from A to B is not removed by asking for B to
        // A, which touches no row and is answered as not registered.
        if (ctx.db.run(QStringLiteral("DELETE FROM st_mappings WHERE st_code = ? AND mapped_st = ?"),
                       {selected, mapped}) == 0)
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("등록된 멀티가맹점 정보가 없습니다."));
        return done();
    }
    return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("알 수 없는 처리구분입니다."));
}

} // namespace

// The handlers that only read need a login. The three that write need the right to their menu as
// well, and then still check the user's reach themselves: the menu right says that a user may make
// such changes, not for which branches or stores.
void registerOrgHandlers(HandlerRegistry& registry) {
    // Adding a share and changing or deleting one hang on the same right, so a user has both or
    // neither.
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
