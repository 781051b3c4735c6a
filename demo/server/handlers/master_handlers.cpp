// The start-up download: branches, store groups and their goods, goods, surcharge bands,
// stores, branch and store numbers. Whatever user fields the call carries, what a reply
// holds is decided by the user logged in on the connection.
#include "demo/server/access_scope.h"
#include "demo/server/goods_columns.h"

namespace {

// Runs a query whose "%1" is the branch or store condition of the session's user.
ProcReply scoped(ProcContext& ctx, const QString& sql, bool byStore) {
    const AccessScope::Condition c =
        byStore ? ctx.scope.storeCondition(QStringLiteral("s")) : ctx.scope.branchCondition(QStringLiteral("b"));
    return ProcReply::rowsOf(ctx.db.query(sql.arg(c.sql), c.params));
}

// The same for the largest reply, streamed page by page as its rows are read.
ProcReply scopedStream(ProcContext& ctx, const QString& sql) {
    const AccessScope::Condition c = ctx.scope.storeCondition(QStringLiteral("s"));
    return ProcReply::streamOf(sql.arg(c.sql), c.params);
}

// Columns 0 to 18; 18 is the branch's map area.
ProcReply branches(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT b.hd_code, d.name, b.br_code, b.name, b.cc_code, b.use_yn, b.address, "
                                 "b.owner, b.biz_no, b.tel, b.fax, b.mobile, b.v_account, b.base_fee, b.map_x, "
                                 "b.map_y, b.van_code, b.road_factor, b.map_area FROM branches b JOIN distributors d "
                                 "ON d.hd_code = b.hd_code WHERE %1 ORDER BY b.br_code"),
                  false);
}

// Columns 0 to 41, as the store record reads them; 31 is the fee each order of the store
// pays, 34 the card text (empty for a store that takes no cards), 35 how its riders are paid.
ProcReply stores(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral(
                      "SELECT s.br_code, s.st_code, s.name, s.owner, s.biz_no, COALESCE(k.name, ''), s.tel, s.tel2, "
                      "s.mobile, s.memo, s.order_yn, s.delivery_yn, s.main_st_code, s.hours, s.use_yn, s.map_x, "
                      "s.map_y, s.hd_code, s.kind_code, s.addr_sido, s.addr_sigungu, s.addr_dong, s.addr_ri, "
                      "s.addr_bunji, s.addr_road, s.addr_bldg, s.addr_place, s.addr_detail, b.name, b.cc_code, "
                      "s.br_code, s.order_fee, s.van_code, s.address, s.card_text, s.rider_pay_kind, s.tel050, "
                      "s.road_factor, s.delivery_fee, s.min_amount, s.fee_cap, s.card_yn FROM stores s JOIN "
                      "branches b ON b.br_code = s.br_code LEFT JOIN code_list k ON k.grp = 'A2' AND k.code = "
                      "s.kind_code WHERE %1 ORDER BY s.st_code"),
                  true);
}

// Columns 0 to 22.
ProcReply goods(ProcContext& ctx) {
    static const QString row = goodsRowColumns();
    // The scope names the stores as a list that the download index is walked by, one store
    // after another in code order, the goods outermost: the rows come out in the reply's order
    // and the first page goes out at once, with no sort of the whole reply before it.
    return scopedStream(ctx, QStringLiteral("SELECT ") + row +
                                 QStringLiteral(" FROM goods g INDEXED BY goods_download CROSS JOIN stores s "
                                                "ON s.st_code = g.st_code WHERE g.st_code "
                                                "IN (SELECT s.st_code FROM stores s WHERE %1) "
                                                "ORDER BY g.st_code, g.goods_code"));
}

// Store code, lower and upper amount, fixed amount, rate in percent.
ProcReply surchargeBands(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT sb.st_code, sb.lower_amount, sb.upper_amount, sb.fixed_amount, sb.rate "
                                 "FROM surcharge_bands sb JOIN stores s ON s.st_code = sb.st_code WHERE %1 "
                                 "ORDER BY sb.st_code, sb.seq"),
                  true);
}

// Branch code, number, kind, branch name; numbers in use only.
ProcReply branchNumbers(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT bt.br_code, bt.tel, bt.kind, b.name FROM branch_tels bt JOIN branches b "
                                 "ON b.br_code = bt.br_code WHERE %1 AND bt.use_yn = 'Y' ORDER BY bt.br_code, bt.sort_no"),
                  false);
}

// Kind "01" (a branch number kept for a store): distributor, branch, number, kind, name, memo;
// kind "02" (the store's own): branch, store, number, kind, name, memo. Representative
// numbers in use only: a 050 number's connection numbers are where it rings, not numbers dialled.
ProcReply storeNumbers(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT CASE t.kind WHEN '01' THEN t.hd_code ELSE t.br_code END, CASE t.kind "
                                 "WHEN '01' THEN t.br_code ELSE t.st_code END, t.tel, t.kind, t.name, t.memo FROM "
                                 "store_tels t JOIN stores s ON s.st_code = t.st_code WHERE %1 AND t.use_yn = 'Y' AND t.tel050 = '' "
                                 "ORDER BY t.st_code, t.kind DESC, t.tel"),
                  true);
}

// Store code, group name, order: the store's groups in their order, led by "전체" and closed
// by "미분류" where the store's menu uses them.
ProcReply storeGroups(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT g.st_code, g.group_name, g.sort_no FROM (SELECT st_code, '전체' AS "
                                 "group_name, 0 AS sort_no, 0 AS place FROM store_menu_flags WHERE all_yn = 'Y' "
                                 "UNION ALL SELECT st_code, group_name, sort_no, 1 FROM store_groups UNION ALL "
                                 "SELECT st_code, '미분류', 999, 2 FROM store_menu_flags WHERE none_yn = 'Y') g "
                                 "JOIN stores s ON s.st_code = g.st_code WHERE %1 ORDER BY g.st_code, g.place, "
                                 "g.sort_no"),
                  true);
}

// Group name, store code, goods code.
ProcReply groupGoods(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT gg.group_name, gg.st_code, gg.goods_code FROM group_goods gg JOIN stores s "
                                 "ON s.st_code = gg.st_code WHERE %1 ORDER BY gg.st_code, gg.sort_no"),
                  true);
}

} // namespace

void registerMasterHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0102_V_20140116"), AccessRule::loggedIn(), branches);
    registry.add(QStringLiteral("SP_CSC_0115_GET_ST_GRP_LIST"), AccessRule::loggedIn(), storeGroups);
    registry.add(QStringLiteral("SP_CSC_0116_GET_ST_GRP_GOODS"), AccessRule::loggedIn(), groupGoods);
    registry.add(QStringLiteral("SP_CSC_0104_V_20140113"), AccessRule::loggedIn(), goods);
    registry.add(QStringLiteral("SP_CSC_0113_GET_ST_C_ADD_LIST"), AccessRule::loggedIn(), surchargeBands);
    registry.add(QStringLiteral("SP_CSC_0105_V_20140127"), AccessRule::loggedIn(), stores);
    registry.add(QStringLiteral("SP_CSC_0110_GET_BR_TEL_LIST"), AccessRule::loggedIn(), branchNumbers);
    registry.add(QStringLiteral("SP_CSC_0111_GET_ST_TEL_LIST"), AccessRule::loggedIn(), storeNumbers);
}
