// The goods of the order window: stopping (or resuming) the sale of one store's goods item.
// A store outside the session's scope is refused whatever the call carries; the item's change
// time moves, so that the change lists of the goods bring it.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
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

} // namespace

void migrateGoodsChanges(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE goods ADD COLUMN changed_at TEXT NOT NULL DEFAULT '';"));
    // The goods without a barcode that the image server has a picture of get theirs.
    for (int n = 1; n <= demo_org::kGoodsWithPicture; ++n)
        db.run(QStringLiteral("UPDATE goods SET barcode = ? WHERE goods_code = ? AND barcode = ''"),
               {demo_org::goodsBarcode(n), demo_org::goodsCode(n)});
}

void registerGoodsHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0360_MOD_ST_GOOD_SELL"), AccessRule::loggedIn(), goodsSell);
}
