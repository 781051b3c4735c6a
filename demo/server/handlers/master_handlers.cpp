// The start-up download: branches, store groups and their goods, goods, surcharge bands,
// stores, branch and store numbers. Whatever user fields the call carries, what a reply
// holds is decided by the user logged in on the connection.
#include "demo/server/access_scope.h"
#include "demo/server/goods_columns.h"

namespace {

// Runs a query whose "%1" is the branch or store condition of the session's user and whose
// columns are named as the procedure's reply names them.
ProcReply scoped(ProcContext& ctx, const QString& sql, bool byStore) {
    const AccessScope::Condition c =
        byStore ? ctx.scope.storeCondition(QStringLiteral("s")) : ctx.scope.branchCondition(QStringLiteral("b"));
    return ProcReply::rowsOf(ctx.namedRows(sql.arg(c.sql), c.params));
}

// The branches in the user's reach, each with its map area.
ProcReply branches(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT b.hd_code AS hdCode, d.name AS hdName, b.br_code AS brCode, b.name AS brName, "
                                 "b.cc_code AS callCenterCode, b.use_yn AS useYn, b.address AS address, "
                                 "b.owner AS owner, b.biz_no AS bizNo, b.tel AS brTel, b.fax AS fax, "
                                 "b.mobile AS mobile, b.v_account AS vAccount, b.base_fee AS baseFee, "
                                 "b.map_x AS mapX, b.map_y AS mapY, b.van_code AS vanCode, "
                                 "b.road_factor AS roadFactor, b.map_area AS mapArea FROM branches b JOIN "
                                 "distributors d ON d.hd_code = b.hd_code WHERE %1 ORDER BY b.br_code"),
                  false);
}

// The stores in the user's reach, as the store record reads them: the fee each order of the
// store pays, the card text (empty for a store that takes no cards), how its riders are paid,
// and the minutes an order-agency order of the store takes over (auto-cancel and cooking).
ProcReply stores(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral(
                      "SELECT s.br_code AS brCode, s.st_code AS stCode, s.name AS stName, s.owner AS owner, "
                      "s.biz_no AS bizNo, COALESCE(k.name, '') AS kindName, s.tel AS tel, s.tel2 AS tel2, "
                      "s.mobile AS mobile, s.memo AS memo, s.order_yn AS orderAgencyYn, "
                      "s.delivery_yn AS deliveryAgencyYn, s.main_st_code AS mainStCode, s.hours AS hours, "
                      "s.use_yn AS useYn, s.map_x AS mapX, s.map_y AS mapY, s.hd_code AS hdCode, "
                      "s.kind_code AS kindCode, s.addr_sido AS addrSido, s.addr_sigungu AS addrSigungu, "
                      "s.addr_dong AS addrDong, s.addr_ri AS addrRi, s.addr_bunji AS addrBunji, "
                      "s.addr_road AS addrRoad, s.addr_bldg AS addrBldg, s.addr_place AS addrPlace, "
                      "s.addr_detail AS addrDetail, b.name AS brName, s.cancel_min AS autoCancelMinutes, "
                      "s.cook_min AS cookMinutes, s.order_fee AS orderFee, s.van_code AS vanCode, "
                      "s.address AS stAddr, s.card_text AS cardText, s.rider_pay_kind AS riderPayKind, "
                      "s.tel050 AS tel050, s.road_factor AS roadFactor, s.delivery_fee AS deliveryFee, "
                      "s.min_amount AS deliveryAmount, s.fee_cap AS feeCap, s.card_yn AS cardServiceYn "
                      "FROM stores s JOIN branches b ON b.br_code = s.br_code LEFT JOIN code_list k ON "
                      "k.grp = 'A2' AND k.code = s.kind_code WHERE %1 ORDER BY s.st_code"),
                  true);
}

// Every goods item of the stores in the user's reach.
ProcReply goods(ProcContext& ctx) {
    static const QString row = goodsRowColumns(ctx.schema());
    // The scope names the stores as a list that the download index is walked by, one store
    // after another in code order, the goods outermost: the rows come out in the reply's order
    // and the first page goes out at once, with no sort of the whole reply before it.
    const QString sql = QStringLiteral("SELECT ") + row +
                        QStringLiteral(" FROM goods g INDEXED BY goods_download CROSS JOIN stores s "
                                       "ON s.st_code = g.st_code WHERE g.st_code "
                                       "IN (SELECT s.st_code FROM stores s WHERE %1%2) "
                                       "ORDER BY g.st_code, g.goods_code");
    const AccessScope::Condition c = ctx.scope.storeCondition(QStringLiteral("s"));
    const QString whole = sql.arg(c.sql, QString());
    ctx.checkColumns(whole);
    ProcReply reply = ProcReply::streamOf(whole, c.params);
    // Read before the rows: a write after it moves the number, so what is read now is kept under
    // a number that is never read again (migrateGoodsReplyVersion).
    reply.keepUnder = QStringLiteral("goods ") + ctx.db.scalar(QStringLiteral("SELECT last FROM goods_reply_version"));
    // The parameters name the caller only to find its reach; callers of one reach read the same
    // rows (a change of a user's reach moves the version too).
    reply.keepFor = ctx.scope.reachKey();
    // The goods of many stores are read in runs of stores, several runs beside each other, each
    // its own stretch of the index; the reply's rows are the runs' one after another.
    QStringList stores;
    for (const QStringList& store : ctx.db.query(QStringLiteral("SELECT s.st_code FROM stores s WHERE ") + c.sql +
                                                     QStringLiteral(" ORDER BY s.st_code"),
                                                 c.params))
        stores.append(store.value(0));
    constexpr qsizetype kStoresEach = 8;
    if (stores.size() < 2 * kStoresEach)
        return reply;
    for (qsizetype first = 0; first < stores.size(); first += kStoresEach) {
        QString range = QStringLiteral(" AND s.st_code >= ?");
        QStringList params = c.params;
        params.append(stores.at(first));
        if (first + kStoresEach < stores.size()) {
            range += QStringLiteral(" AND s.st_code < ?");
            params.append(stores.at(first + kStoresEach));
        }
        reply.streamParts.append(StreamPart{sql.arg(c.sql, range), params});
    }
    return reply;
}

// Store code, lower and upper amount, fixed amount, rate in percent.
ProcReply surchargeBands(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT sb.st_code AS stCode, sb.lower_amount AS lowerAmount, "
                                 "sb.upper_amount AS upperAmount, sb.fixed_amount AS fixedAmount, "
                                 "sb.rate AS ratePercent FROM surcharge_bands sb JOIN stores s ON s.st_code = sb.st_code WHERE %1 "
                                 "ORDER BY sb.st_code, sb.seq"),
                  true);
}

// Branch code, number, kind, branch name; numbers in use only.
ProcReply branchNumbers(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT bt.br_code AS brCode, bt.tel AS tel, bt.kind AS kind, b.name AS brName "
                                 "FROM branch_tels bt JOIN branches b "
                                 "ON b.br_code = bt.br_code WHERE %1 AND bt.use_yn = 'Y' ORDER BY bt.br_code, bt.sort_no"),
                  false);
}

// Kind "01" (a branch number kept for a store): distributor, store, number, kind, name, memo;
// kind "02" (the store's own): branch, store, number, kind, name, memo. The store lookup of an
// order-agency order finds a store through the store code of its kind-"01" numbers. Representative
// numbers in use only: a 050 number's connection numbers are where it rings, not numbers dialled.
ProcReply storeNumbers(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT CASE t.kind WHEN '01' THEN t.hd_code ELSE t.br_code END AS ownerCode, "
                                 "t.st_code AS code, t.tel AS tel, "
                                 "t.kind AS kind, t.name AS name, t.memo AS memo FROM "
                                 "store_tels t JOIN stores s ON s.st_code = t.st_code WHERE %1 AND t.use_yn = 'Y' AND t.tel050 = '' "
                                 "ORDER BY t.st_code, t.kind DESC, t.tel"),
                  true);
}

// Store code, group name, order: the store's groups in their order, led by "전체" and closed
// by "미분류" where the store's menu uses them.
ProcReply storeGroups(ProcContext& ctx) {
    return scoped(ctx,
                  QStringLiteral("SELECT g.st_code AS stCode, g.group_name AS groupName, g.sort_no AS sortNo "
                                 "FROM (SELECT st_code, '전체' AS "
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
                  QStringLiteral("SELECT gg.group_name AS groupName, gg.st_code AS stCode, gg.goods_code AS goodsCode "
                                 "FROM group_goods gg JOIN stores s "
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
    // What these replies hold is the session's reach alone (scoped): a call centre's desks starting
    // at once share one read of each, as a board's searches do, instead of one a desk.
    for (const char* proc : {"SP_CSC_0102_V_20140116", "SP_CSC_0115_GET_ST_GRP_LIST", "SP_CSC_0116_GET_ST_GRP_GOODS",
                             "SP_CSC_0113_GET_ST_C_ADD_LIST", "SP_CSC_0105_V_20140127", "SP_CSC_0110_GET_BR_TEL_LIST",
                             "SP_CSC_0111_GET_ST_TEL_LIST"})
        registry.setShareKey(QString::fromLatin1(proc), [](ProcContext& ctx) { return ctx.scope.reachKey(); });
}
