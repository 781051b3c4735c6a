// What the slips print: an order's goods lines (with the taxable and print flags) and the
// card data of an order ("S,": card company and number; "K,": its cash receipts).
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"

namespace {

// The order, when the session's user may reach it.
bool orderInScope(ProcContext& ctx, const QString& orderNo) {
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    return !ctx.db
                .query(QStringLiteral("SELECT 1 FROM orders o WHERE o.order_no = ? AND ") + scope.sql,
                       QStringList{orderNo} + scope.params)
                .isEmpty();
}

// The user-and-store value is user id + "," + store code + ",". The lines of that store, or of
// every store of the order for "S000000" (the order window's load). The goods go out for the
// session's user whatever id the value names; a line is not printed when the order marks it
// so or when that user has left the goods off the slips of that store.
ProcReply orderGoods(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString stCode = ctx.field(u"userStore").section(QLatin1Char(','), 1, 1).trimmed();
    if (orderNo.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("주문번호가 없습니다."));
    if (!orderInScope(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    const bool everyStore = stCode.isEmpty() || stCode == QLatin1String("S000000");
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT og.st_code AS stCode, og.goods_code AS goodsCode, og.barcode AS barcode, "
                       "og.zero_flag AS zeroFlag, og.unit_price AS unitPrice, og.quantity AS quantity, "
                       "og.goods_name AS goodsName, og.agency_value AS agencyValue, og.sort_weight AS sortWeight, "
                       "og.text18 AS extraText, IFNULL(g.tax_yn, 'N') AS taxed, "
                       "CASE WHEN og.print_yn = 'N' OR EXISTS (SELECT 1 FROM goods_print_exclusions x WHERE "
                       "x.user_id = ?1 AND x.st_code = og.st_code AND x.goods_code = og.goods_code) THEN 'N' "
                       "ELSE 'Y' END AS printed FROM order_goods og LEFT JOIN goods g ON g.st_code = og.st_code AND "
                       "g.goods_code = og.goods_code WHERE og.order_no = ?2 AND (?3 = '1' OR og.st_code = ?4) "
                       "ORDER BY og.line_no"),
        {ctx.session.userId, orderNo, everyStore ? QStringLiteral("1") : QStringLiteral("0"), stCode}));
}

// The shape asks for the card data ("S,") or the cash receipts ("K,"); both share the reply's
// columns, the card data only the first two of them.
ProcReply cardInfo(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString shape = ctx.field(u"shape").trimmed();
    if (!orderInScope(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    if (shape == QLatin1String("S,")) {
        DbRows rows = ctx.namedRows(
            QStringLiteral("SELECT card_company AS companyOrOrderNo, card_no AS cardOrIdNo, '' AS amount, "
                           "'' AS customerType FROM orders WHERE order_no = ? AND "
                           "CAST(card_amt AS INTEGER) > 0 AND card_approval = ?"),
            {orderNo, ctx.field(u"approvalNo").trimmed()});
        // The card data goes out as its two fields, as the printer's slips take it.
        const int cardFields = ctx.schema().column(u"cardOrIdNo") + 1;
        for (QStringList& row : rows)
            row = row.mid(0, cardFields);
        return ProcReply::rowsOf(rows);
    }
    if (shape == QLatin1String("K,"))
        return ProcReply::rowsOf(ctx.namedRows(
            QStringLiteral("SELECT order_no AS companyOrOrderNo, id_no AS cardOrIdNo, amount AS amount, "
                           "cust_type AS customerType FROM cash_receipts WHERE order_no = ?"),
            {orderNo}));
    return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("알 수 없는 조회 구분입니다: ") + shape);
}

} // namespace

void migrateSlipData(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "ALTER TABLE orders ADD COLUMN card_no TEXT NOT NULL DEFAULT '';"
        "UPDATE orders SET card_no = '9410' || substr('00000000' || order_no, -8) || '5521' "
        "  WHERE pay_code = '2' AND CAST(card_amt AS INTEGER) > 0;"
        "ALTER TABLE order_goods ADD COLUMN print_yn TEXT NOT NULL DEFAULT 'Y';"
        "CREATE TABLE goods_print_exclusions(user_id TEXT NOT NULL, st_code TEXT NOT NULL, goods_code TEXT NOT "
        "  NULL, PRIMARY KEY(user_id, st_code, goods_code));"
        "CREATE TABLE cash_receipts(order_no TEXT PRIMARY KEY, id_no TEXT NOT NULL, amount TEXT NOT NULL, "
        "  cust_type TEXT NOT NULL);"
        // A receipt for some of the seeded cash orders.
        "INSERT INTO cash_receipts SELECT order_no, '010' || substr('00000000' || order_no, -8), cash_amt, '0' "
        "  FROM orders WHERE seeded = 1 AND CAST(cash_amt AS INTEGER) > 0 AND CAST(substr(order_no, -1) AS "
        "  INTEGER) = 2;"));
}

void registerSlipHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0211_V_20140321"), AccessRule::loggedIn(), orderGoods);
    registry.add(QStringLiteral("SP_CSC_0211_V_20140321_2"), AccessRule::loggedIn(), orderGoods);
    registry.add(QStringLiteral("SP_CSC_0225_GET_CARD_INFO"), AccessRule::loggedIn(), cardInfo);
}
