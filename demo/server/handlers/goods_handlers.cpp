// The goods of the order window: stopping (or resuming) the sale of one store's goods item,
// and the list of the goods changed since a stamp. A store outside the session's scope is
// refused whatever the call carries; a change moves the item's change time, so that the
// change lists bring it.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/goods_columns.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

namespace {

const QString kStoreOutOfScope = QStringLiteral("권한이 없는 가맹점의 상품입니다.");
const QString kNoSuchGoods = QStringLiteral("해당 가맹점에 없는 상품입니다.");
const QString kBadValue = QStringLiteral("요청 값이 올바르지 않습니다.");
const QString kSellField = QStringLiteral("1"); // the field the call changes: the sale flag

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Values: store, goods code, field ("1": sale), "Y" or "N", (empty).
ProcReply goodsSell(ProcContext& ctx) {
    const QString store = ctx.value(0).trimmed();
    const QString goods = ctx.value(1).trimmed();
    const QString flag = ctx.value(3).trimmed();
    if (ctx.value(2).trimmed() != kSellField || (flag != QLatin1String("Y") && flag != QLatin1String("N")))
        return refused(kBadValue);
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_code = ?"), {store, goods})
            .toInt() == 0)
        return refused(kNoSuchGoods);
    ctx.db.run(QStringLiteral("UPDATE goods SET sell_yn = ?, changed_at = ? WHERE st_code = ? AND goods_code = ?"),
               {flag, koreaNow(ctx.db).toString(kServerStampFormat), store, goods});
    return ProcReply::rowsOf({{QStringLiteral("1")}});
}

// The stamp the change list is asked with and answers: the server time as "yyyymmddhhnnss".
const QString kChangeStampFormat = QStringLiteral("yyyyMMddHHmmss");

// Values: distributor, branch, store, call-centre branch, level, stamp, user id. The goods of
// the stores in the session's scope changed since the stamp, every one of them without a
// valid stamp: columns 0 to 22 of the download, 23 "Y" for every row (readers of the
// order-agency list test the sale flag, and a goods taken off sale must reach it), 24 the
// delivery-agency flag. The Return Value is the server time to ask with next.
ProcReply goodsChanges(ProcContext& ctx) {
    const QDateTime now = koreaNow(ctx.db);
    const QDateTime since = QDateTime::fromString(ctx.value(5).trimmed(), kChangeStampFormat);
    const AccessScope::Condition scope = ctx.scope.storeCondition(QStringLiteral("s"));
    QString sql = QStringLiteral("SELECT ") + goodsRowColumns() +
                  QStringLiteral(", 'Y', g.list_a_yn FROM goods g JOIN stores s ON s.st_code = g.st_code WHERE ") +
                  scope.sql;
    QStringList params = scope.params;
    if (since.isValid()) {
        sql += QStringLiteral(" AND g.changed_at >= ?");
        params.append(since.toString(kServerStampFormat));
    }
    sql += QStringLiteral(" ORDER BY g.st_code, g.goods_code");
    ProcReply reply = ProcReply::streamOf(sql, params);
    reply.returnValue = now.toString(kChangeStampFormat) + QStringLiteral("\u2502");
    return reply;
}

} // namespace

// The goods detail kinds get two-character codes, as the goods record keeps them: the "A3"
// entries are numbered in their order, their parent kind kept, and the goods follow.
void migrateGoodsDetailKinds(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE detail_codes AS SELECT code AS old_code, printf('%02d', ROW_NUMBER() OVER (ORDER BY "
        "sort_no, code)) AS new_code FROM code_list WHERE grp = 'A3';"
        "UPDATE goods SET detail_code = (SELECT new_code FROM detail_codes WHERE old_code = goods.detail_code) "
        "WHERE detail_code IN (SELECT old_code FROM detail_codes);"
        "UPDATE code_list SET code = (SELECT new_code FROM detail_codes WHERE old_code = code_list.code) "
        "WHERE grp = 'A3';"
        "DROP TABLE detail_codes;"));
}

void migrateGoodsChanges(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE goods ADD COLUMN changed_at TEXT NOT NULL DEFAULT '';"));
    // The goods without a barcode that the image server has a picture of get theirs.
    for (int n = 1; n <= demo_org::kGoodsWithPicture; ++n)
        db.run(QStringLiteral("UPDATE goods SET barcode = ? WHERE goods_code = ? AND barcode = ''"),
               {demo_org::goodsBarcode(n), demo_org::goodsCode(n)});
}

void registerGoodsHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0360_MOD_ST_GOOD_SELL"), AccessRule::loggedIn(), goodsSell);
    registry.add(QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST"), AccessRule::loggedIn(), goodsChanges);
}
