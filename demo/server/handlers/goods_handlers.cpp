// The goods of the order window: stopping (or resuming) the sale of one store's goods item,
// and the list of the goods changed since a stamp; and the goods window's store goods list
// with its batch settings. A store outside the session's scope is refused whatever the call
// carries; a change moves the item's change time, so that the change lists bring it.
//
// A store's goods carry their store sale price and status (price2, store_status) and their
// order-agency price and status (price, order_status); the sale flag that order reception
// reads (sell_yn) is "Y" only while both statuses are.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/goods_columns.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kStoreOutOfScope = QStringLiteral("권한이 없는 가맹점의 상품입니다.");
const QString kNoSuchGoods = QStringLiteral("해당 가맹점에 없는 상품입니다.");
const QString kBadValue = QStringLiteral("요청 값이 올바르지 않습니다.");
const QString kSellField = QStringLiteral("1"); // the field the call changes: the sale flag

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }
// The one row of a write that was done.
ProcReply done(const ProcContext& ctx) { return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()}); }

// The field a call changes ("1": sale) and its "Y" or "N".
ProcReply goodsSell(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    const QString goods = ctx.field(u"goodsCode").trimmed();
    const QString flag = ctx.field(u"sellYn").trimmed();
    if (ctx.field(u"changeKind").trimmed() != kSellField || (flag != QLatin1String("Y") && flag != QLatin1String("N")))
        return refused(kBadValue);
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_code = ?"), {store, goods})
            .toInt() == 0)
        return refused(kNoSuchGoods);
    // Stopping the sale from an order window stops the goods' order-agency sale.
    ctx.db.run(QStringLiteral("UPDATE goods SET order_status = CASE ? WHEN 'Y' THEN 'Y' ELSE 'S' END, "
                              "sell_yn = CASE WHEN store_status = 'Y' AND ? = 'Y' THEN 'Y' ELSE 'N' END, "
                              "changed_at = ? WHERE st_code = ? AND goods_code = ?"),
               {flag, flag, koreaNow(ctx.db).toString(kServerStampFormat), store, goods});
    return done(ctx);
}

// The stamp the change list is asked with and answers: the server time as "yyyymmddhhnnss".
const QString kChangeStampFormat = QStringLiteral("yyyyMMddHHmmss");

// The download's goods columns, each named as the change list's schema names its column.
QString goodsChangeColumns(const ProcContext& ctx) {
    const QStringList exprs = goodsRowColumns().split(QStringLiteral(", "));
    QStringList named;
    for (qsizetype i = 0; i < exprs.size(); ++i)
        named << exprs.at(i).section(QStringLiteral(" AS "), 0, 0) + QStringLiteral(" AS ") +
                     ctx.schema().columns.value(i);
    return named.join(QStringLiteral(", "));
}

// The goods of the stores in the session's scope changed since the stamp, every one of them
// without a valid stamp: the download's goods row, "Y" into the order-agency list for every
// row (its readers test the sale flag, and a goods taken off sale must reach it) and the
// delivery-agency flag. The Return Value is the server time to ask with next.
ProcReply goodsChanges(ProcContext& ctx) {
    const QDateTime now = koreaNow(ctx.db);
    const QDateTime since = QDateTime::fromString(ctx.field(u"changeStamp").trimmed(), kChangeStampFormat);
    const AccessScope::Condition scope = ctx.scope.storeCondition(QStringLiteral("s"));
    QString sql = QStringLiteral("SELECT ") + goodsChangeColumns(ctx) +
                  QStringLiteral(", 'Y' AS toListB, g.list_a_yn AS toListA FROM goods g JOIN stores s ON "
                                 "s.st_code = g.st_code WHERE ") +
                  scope.sql;
    QStringList params = scope.params;
    if (since.isValid()) {
        sql += QStringLiteral(" AND g.changed_at >= ?");
        params.append(since.toString(kServerStampFormat));
    }
    sql += QStringLiteral(" ORDER BY g.st_code, g.goods_code");
    ctx.checkColumns(sql);
    ProcReply reply = ProcReply::streamOf(sql, params);
    reply.returnValue = now.toString(kChangeStampFormat) + QStringLiteral("\u2502");
    return reply;
}


// ---- The goods window ----

const QString kBadStatus = QStringLiteral("상품 상태 값이 올바르지 않습니다.");
const QString kBadMark = QStringLiteral("과세·필수 구분 값이 올바르지 않습니다.");
const QString kBadFeeWon = QStringLiteral("주문대행수수료(원)는 0 이상의 정수여야 합니다.");
const QString kBadFeePercent = QStringLiteral("주문대행수수료(%)는 0에서 100 사이여야 합니다.");
const QString kNoFeeRight = QStringLiteral("주문대행수수료를 변경할 권한이 없습니다.");
const QString kNotStoreGoods = QStringLiteral("해당 가맹점의 상품이 아닌 상품번호가 있습니다: ");
const QString kNoGoodsNumbers = QStringLiteral("변경할 상품번호가 없습니다.");
const QString kBadKind = QStringLiteral("설정 구분이 올바르지 않습니다.");
constexpr int kFeeRight = 70103;

bool isStatus(const QString& v) { return v == QLatin1String("Y") || v == QLatin1String("S") || v == QLatin1String("N"); }
bool isMark(const QString& v) { return v == QLatin1String("Y") || v == QLatin1String("N"); }
QString yesOf(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

// The filters of the goods count and list: store, name, barcode, store status, order-agency
// status, kind and detail kind (a name holding the text, or the code), picture ("1" with,
// "2" without, else all).
struct GoodsFilter {
    QString sql;
    QStringList params;
};

GoodsFilter goodsWindowFilter(const ProcContext& ctx) {
    GoodsFilter f{QStringLiteral(" FROM goods g LEFT JOIN code_list k ON k.grp = 'A2' AND k.code = g.kind_code "
                                 "LEFT JOIN code_list d ON d.grp = 'A3' AND d.code = g.detail_code "
                                 "WHERE g.st_code = ?"),
                  {ctx.field(u"stCode").trimmed()}};
    const auto add = [&f](const QString& value, const QString& sql, int times = 1) {
        if (value.isEmpty())
            return;
        f.sql += QStringLiteral(" AND ") + sql;
        for (int i = 0; i < times; ++i)
            f.params.append(value);
    };
    add(ctx.field(u"goodsName").trimmed(), QStringLiteral("instr(g.name, ?) > 0"));
    add(ctx.field(u"barcode").trimmed(), QStringLiteral("instr(g.barcode, ?) > 0"));
    add(ctx.field(u"storeStatus").trimmed(), QStringLiteral("g.store_status = ?"));
    add(ctx.field(u"orderStatus").trimmed(), QStringLiteral("g.order_status = ?"));
    add(ctx.field(u"kindText").trimmed(), QStringLiteral("(instr(k.name, ?) > 0 OR g.kind_code = ?)"), 2);
    add(ctx.field(u"detailText").trimmed(), QStringLiteral("(instr(d.name, ?) > 0 OR g.detail_code = ?)"), 2);
    const QString picture = ctx.field(u"pictureFilter").trimmed();
    if (picture == QLatin1String("1") || picture == QLatin1String("2"))
        add(yesOf(picture == QLatin1String("1")), QStringLiteral("g.picture_yn = ?"));
    return f;
}

// One row: the number of goods matching the eight filters.
ProcReply storeGoodsCount(ProcContext& ctx) {
    if (!ctx.scope.mayUseStore(ctx.field(u"stCode").trimmed()))
        return refused(kStoreOutOfScope);
    const GoodsFilter f = goodsWindowFilter(ctx);
    return ProcReply::rowsOf({ctx.row()
                                  .set(u"goodsCount", ctx.db.scalar(QStringLiteral("SELECT COUNT(*)") + f.sql, f.params))
                                  .take()});
}

// The goods matching the eight filters.
ProcReply storeGoodsList(ProcContext& ctx) {
    if (!ctx.scope.mayUseStore(ctx.field(u"stCode").trimmed()))
        return refused(kStoreOutOfScope);
    const GoodsFilter f = goodsWindowFilter(ctx);
    const QString sql =
        QStringLiteral("SELECT g.goods_code AS goodsCode, g.goods_no AS goodsNo, g.name AS goodsName, "
                       "g.kind_code AS kindCode, IFNULL(k.name, '') AS kindName, g.detail_code AS detailCode, "
                       "IFNULL(d.name, '') AS detailName, g.price2 AS storePrice, g.store_status AS storeStatus, "
                       "g.price AS orderPrice, g.order_status AS orderStatus, g.fee_won AS feeWon, "
                       "g.fee_percent AS feePercent, g.stock AS stock, g.essential_yn AS essentialYn, "
                       "g.tax_yn AS taxYn, g.changed_at AS changedAt, g.barcode AS barcode, "
                       "g.picture_yn AS pictureYn, g.description AS description") +
        f.sql + QStringLiteral(" ORDER BY g.sort_no, g.goods_code");
    ctx.checkColumns(sql);
    return ProcReply::streamOf(sql, f.params);
}

// The goods numbers of a chunk ("n,n,...,"), each a goods of the store; else the refusal.
QString chunkGoods(ProcContext& ctx, const QString& store, QStringList& numbers) {
    const QStringList items = ctx.field(u"goodsNumbers").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QString no = item.trimmed();
        if (!numbers.contains(no))
            numbers.append(no);
    }
    if (numbers.isEmpty())
        return kNoGoodsNumbers;
    for (const QString& no : numbers)
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ?"), {store, no})
                .toInt() == 0)
            return kNotStoreGoods + no;
    return {};
}

// A fee's two texts as stored: won a whole number of 0 or more, percent 0 to 100 (empty
// boxes are 0); else the refusal.
QString feeValues(const QString& wonText, const QString& percentText, QString& won, QString& percent) {
    bool ok = false;
    const qlonglong w = wonText.trimmed().isEmpty() ? 0 : wonText.trimmed().toLongLong(&ok);
    if ((!ok && !wonText.trimmed().isEmpty()) || w < 0)
        return kBadFeeWon;
    ok = false;
    const double p = percentText.trimmed().isEmpty() ? 0.0 : percentText.trimmed().toDouble(&ok);
    if ((!ok && !percentText.trimmed().isEmpty()) || !(p >= 0.0 && p <= 100.0))
        return kBadFeePercent;
    won = QString::number(w);
    percent = QString::number(p, 'g', 12);
    return {};
}

// Whether any goods of the chunk would get another fee.
bool feeChanges(ProcContext& ctx, const QString& store, const QStringList& numbers, const QString& won,
                const QString& percent) {
    for (const QString& no : numbers)
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ? AND "
                                         "(fee_won <> ? OR fee_percent <> ?)"),
                          {store, no, won, percent})
                .toInt() > 0)
            return true;
    return false;
}

// Runs one statement per goods of the chunk, all or none; the statement's parameters end
// with the store and the goods number.
ProcReply updateChunk(ProcContext& ctx, const QString& sql, const QStringList& params, const QString& store,
                      const QStringList& numbers) {
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    Db::Transaction tx(ctx.db);
    for (const QString& no : numbers)
        ctx.db.run(sql, params + QStringList{now, store, no});
    tx.commit();
    return done(ctx);
}

// Every setting of the batch dialog on a chunk of goods numbers.
ProcReply storeGoodsSetAll(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    QString won;
    QString percent;
    if (const QString bad = feeValues(ctx.field(u"feeWon"), ctx.field(u"feePercent"), won, percent); !bad.isEmpty())
        return refused(bad);
    const QString tax = ctx.field(u"taxYn").trimmed();
    const QString essential = ctx.field(u"essentialYn").trimmed();
    const QString orderStatus = ctx.field(u"orderStatus").trimmed();
    const QString storeStatus = ctx.field(u"storeStatus").trimmed();
    if (!isMark(tax) || !isMark(essential))
        return refused(kBadMark);
    if (!isStatus(orderStatus) || !isStatus(storeStatus))
        return refused(kBadStatus);
    QStringList numbers;
    if (const QString bad = chunkGoods(ctx, store, numbers); !bad.isEmpty())
        return refused(bad);
    if (!ctx.scope.hasMenu(kFeeRight) && feeChanges(ctx, store, numbers, won, percent))
        return refused(kNoFeeRight);
    const QString sell = yesOf(orderStatus == QLatin1String("Y") && storeStatus == QLatin1String("Y"));
    return updateChunk(ctx,
                       QStringLiteral("UPDATE goods SET fee_won = ?, fee_percent = ?, tax_yn = ?, essential_yn = ?, "
                                      "order_status = ?, store_status = ?, sell_yn = ?, changed_at = ? "
                                      "WHERE st_code = ? AND goods_no = ?"),
                       {won, percent, tax, essential, orderStatus, storeStatus, sell}, store, numbers);
}

// One setting on a chunk of goods numbers, by its kind ("1" fee won and percent, "2" tax,
// "3" essential, "4" order-agency status, "5" store status).
ProcReply storeGoodsSetOne(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    const QString kind = ctx.field(u"settingKind").trimmed();
    const QString value = ctx.field(u"firstValue").trimmed();
    QString sql;
    QStringList params;
    QString won;
    QString percent;
    if (kind == QLatin1String("1")) {
        if (const QString bad = feeValues(ctx.field(u"firstValue"), ctx.field(u"secondValue"), won, percent);
            !bad.isEmpty())
            return refused(bad);
        sql = QStringLiteral("fee_won = ?, fee_percent = ?");
        params = {won, percent};
    } else if (kind == QLatin1String("2") || kind == QLatin1String("3")) {
        if (!isMark(value))
            return refused(kBadMark);
        sql = kind == QLatin1String("2") ? QStringLiteral("tax_yn = ?") : QStringLiteral("essential_yn = ?");
        params = {value};
    } else if (kind == QLatin1String("4") || kind == QLatin1String("5")) {
        if (!isStatus(value))
            return refused(kBadStatus);
        sql = kind == QLatin1String("4")
                  ? QStringLiteral("order_status = ?, sell_yn = CASE WHEN store_status = 'Y' AND ? = 'Y' THEN 'Y' "
                                   "ELSE 'N' END")
                  : QStringLiteral("store_status = ?, sell_yn = CASE WHEN order_status = 'Y' AND ? = 'Y' THEN 'Y' "
                                   "ELSE 'N' END");
        params = {value, value};
    } else {
        return refused(kBadKind);
    }
    QStringList numbers;
    if (const QString bad = chunkGoods(ctx, store, numbers); !bad.isEmpty())
        return refused(bad);
    if (kind == QLatin1String("1") && !ctx.scope.hasMenu(kFeeRight) && feeChanges(ctx, store, numbers, won, percent))
        return refused(kNoFeeRight);
    return updateChunk(ctx,
                       QStringLiteral("UPDATE goods SET ") + sql +
                           QStringLiteral(", changed_at = ? WHERE st_code = ? AND goods_no = ?"),
                       params, store, numbers);
}


// ---- Print exclusions: the goods a store's user leaves off the order slips ----

const QString kNotStoreUser = QStringLiteral("해당 가맹점의 사용자가 아닙니다.");
const QString kNotStoreGoodsSerial = QStringLiteral("해당 가맹점의 상품이 아닌 상품일련번호가 있습니다: ");

// The comma-separated items of a value ("store,user,").
QString itemOf(const ProcContext& ctx, QAnyStringView value, int index) {
    return ctx.field(value).section(QLatin1Char(','), index, index).trimmed();
}

bool isStoreUser(ProcContext& ctx, const QString& store, const QString& user) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM user_stores WHERE st_code = ? AND user_id = ?"),
                         {store, user})
               .toInt() > 0;
}

// Value: "store,". The store's users.
ProcReply printUsers(ProcContext& ctx) {
    const QString store = itemOf(ctx, u"storeItem", 0);
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT u.user_id AS userId, u.name AS userName, u.level AS userLevel FROM user_stores us "
                       "JOIN users u ON u.user_id = us.user_id WHERE us.st_code = ? ORDER BY u.user_id"),
        {store}));
}

// Value: "store,user,". The store's goods, the goods code as their serial number, "Y" when the
// user's slips print it, "N" when the user left it off.
ProcReply printGoods(ProcContext& ctx) {
    const QString store = itemOf(ctx, u"storeUserItems", 0);
    const QString user = itemOf(ctx, u"storeUserItems", 1);
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if (!isStoreUser(ctx, store, user))
        return refused(kNotStoreUser);
    const QString sql = QStringLiteral(
        "SELECT g.name AS goodsName, g.goods_code AS goodsCode, CASE WHEN x.goods_code IS NULL THEN 'Y' ELSE 'N' "
        "END AS printYn FROM goods g LEFT JOIN goods_print_exclusions x ON x.user_id = ? AND x.st_code = g.st_code "
        "AND x.goods_code = g.goods_code WHERE g.st_code = ? ORDER BY g.sort_no, g.goods_code");
    ctx.checkColumns(sql);
    return ProcReply::streamOf(sql, {user, store});
}

// Values: "store,user,operator,Y|N," and the serial numbers, each followed by ",". "Y" (the
// first batch) replaces the user's exclusions for the store, "N" adds to them.
ProcReply savePrintExclusions(ProcContext& ctx) {
    const QString store = itemOf(ctx, u"batchHead", 0);
    const QString user = itemOf(ctx, u"batchHead", 1);
    const QString first = itemOf(ctx, u"batchHead", 3);
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if (!isStoreUser(ctx, store, user))
        return refused(kNotStoreUser);
    if (!isMark(first))
        return refused(kBadValue);
    const QStringList serials = ctx.field(u"goodsCodes").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& serial : serials)
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_code = ?"),
                          {store, serial.trimmed()})
                .toInt() == 0)
            return refused(kNotStoreGoodsSerial + serial.trimmed());
    Db::Transaction tx(ctx.db);
    if (first == QLatin1String("Y"))
        ctx.db.run(QStringLiteral("DELETE FROM goods_print_exclusions WHERE user_id = ? AND st_code = ?"), {user, store});
    for (const QString& serial : serials)
        ctx.db.run(QStringLiteral("INSERT OR IGNORE INTO goods_print_exclusions(user_id, st_code, goods_code) "
                                  "VALUES(?, ?, ?)"),
                   {user, store, serial.trimmed()});
    tx.commit();
    return done(ctx);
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

namespace {

// The barcodes the image server has pictures under, by goods kind and code (a temporary table).
void listPictureBarcodes(Db& db) {
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS picture_barcodes(kind_code TEXT NOT NULL, goods_code "
                           "TEXT NOT NULL, barcode TEXT NOT NULL, PRIMARY KEY(kind_code, goods_code));"
                           "DELETE FROM picture_barcodes;"));
    for (int k = 1; k <= demo_org::kGoodsKinds; ++k)
        for (int n = 1; n <= demo_org::kGoodsWithPicture; ++n)
            db.run(QStringLiteral("INSERT INTO picture_barcodes VALUES(?, ?, ?)"),
                   {demo_org::goodsKind(k), demo_org::goodsCode(n), demo_org::goodsBarcode(demo_org::goodsKind(k), n)});
}

} // namespace

void migrateGoodsChanges(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE goods ADD COLUMN changed_at TEXT NOT NULL DEFAULT '';"));
    // The goods without a barcode that the image server has a picture of get theirs.
    listPictureBarcodes(db);
    db.exec(QStringLiteral("UPDATE goods SET barcode = (SELECT p.barcode FROM picture_barcodes p WHERE p.kind_code = "
                           "goods.kind_code AND p.goods_code = goods.goods_code) WHERE barcode = '' AND EXISTS "
                           "(SELECT 1 FROM picture_barcodes p WHERE p.kind_code = goods.kind_code AND p.goods_code = "
                           "goods.goods_code);"));
}


namespace {

// The goods added to a demo store until it sells `total`.
void seedManyGoods(Db& db, const QString& store, int total) {
    const QString kind = db.scalar(QStringLiteral("SELECT kind_code FROM stores WHERE st_code = ?"), {store});
    const QString detail = db.scalar(QStringLiteral("SELECT MIN(code) FROM code_list WHERE grp = 'A3' AND parent = ?"), {kind});
    const int have = db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ?"), {store}).toInt();
    for (int n = have + 1; n <= total; ++n) {
        const QString name = QStringLiteral("추가메뉴 %1").arg(n, 4, 10, QLatin1Char('0'));
        db.run(QStringLiteral("INSERT INTO goods_master(name, barcode, kind_code, detail_code, essential_yn) "
                              "VALUES(?, '', ?, ?, 'N')"),
               {name, kind, detail});
        const QString no = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
        const QString price = QString::number(3000 + (n % 20) * 500);
        db.run(QStringLiteral("INSERT INTO goods(st_code, goods_code, sort_no, name, price, price2, sell_yn, "
                              "search_yn, list_a_yn, menu_yn, barcode, kind_code, detail_code, unit, origin, "
                              "description, category, stock, sort_weight, image, tax_yn, goods_no) VALUES(?, ?, ?, "
                              "?, ?, ?, 'Y', 'Y', 'Y', 'Y', '', ?, ?, '', '', '', '추가메뉴', 0, ?, '', 'Y', ?)"),
               {store, demo_org::goodsCode(n), QString::number(n), name, price, price, kind, detail,
                QString::number(1 + n / 2.0, 'f', 1), no});
    }
}

} // namespace

// The goods window's columns: a goods master of goods numbers (name, barcode, kinds and the
// essential mark that a store's new goods starts with), and per store goods its number, the
// two sale statuses, the order-agency fee, the essential mark and the picture flag. The sale
// flag the order windows stop becomes the order-agency status.
void migrateGoodsWindow(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE goods_master(goods_no INTEGER PRIMARY KEY, name TEXT NOT NULL, barcode TEXT NOT NULL, "
        "  kind_code TEXT NOT NULL, detail_code TEXT NOT NULL, essential_yn TEXT NOT NULL DEFAULT 'N');"
        "CREATE INDEX goods_master_entry ON goods_master(name, barcode, kind_code, detail_code);"
        "ALTER TABLE goods ADD COLUMN goods_no INTEGER NOT NULL DEFAULT 0;"
        "ALTER TABLE goods ADD COLUMN store_status TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE goods ADD COLUMN order_status TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE goods ADD COLUMN fee_won INTEGER NOT NULL DEFAULT 0;"
        "ALTER TABLE goods ADD COLUMN fee_percent REAL NOT NULL DEFAULT 0;"
        "ALTER TABLE goods ADD COLUMN essential_yn TEXT NOT NULL DEFAULT 'N';"
        "ALTER TABLE goods ADD COLUMN picture_yn TEXT NOT NULL DEFAULT 'N';"
        "INSERT INTO goods_master(name, barcode, kind_code, detail_code) SELECT DISTINCT name, barcode, kind_code, "
        "  detail_code FROM goods ORDER BY kind_code, detail_code, name, barcode;"
        "UPDATE goods SET goods_no = (SELECT m.goods_no FROM goods_master m WHERE m.name = goods.name AND "
        "  m.barcode = goods.barcode AND m.kind_code = goods.kind_code AND m.detail_code = goods.detail_code), "
        "  order_status = CASE sell_yn WHEN 'Y' THEN 'Y' ELSE 'S' END, "
        "  essential_yn = CASE WHEN sort_no % 12 = 1 THEN 'Y' ELSE 'N' END, "
        "  fee_won = CASE WHEN sort_no % 4 = 0 THEN 200 ELSE 0 END, "
        "  fee_percent = CASE WHEN sort_no % 4 = 0 THEN 2.5 ELSE 0 END;"
        "CREATE INDEX goods_by_number ON goods(st_code, goods_no);"));
    listPictureBarcodes(db);
    db.exec(QStringLiteral("UPDATE goods SET picture_yn = 'Y' WHERE barcode IN (SELECT barcode FROM picture_barcodes);"));
    seedManyGoods(db, demo_org::kStoreManyGoods, demo_org::kManyGoods);
    seedManyGoods(db, demo_org::kStoreThousandGoods, demo_org::kManyGoods - 1);
}

// Databases seeded before a goods name kept one barcode: goods 1-12 of every store shared
// twelve barcodes and the shops' goods had a barcode per store, so the master list paired
// one barcode with several names and one name with many barcodes. Every goods name takes one
// barcode (the one the image server knows its picture under where it has one), in the
// stores' goods, the master list (whose rows that now agree become one) and the order lines.
void migrateGoodsOwnBarcodes(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("CREATE TEMP TABLE name_barcodes(name TEXT PRIMARY KEY, barcode TEXT NOT NULL UNIQUE);"));
    QSet<QString> taken;
    int spare = 0;
    const auto spareBarcode = [&] {
        QString barcode;
        do
            barcode = QStringLiteral("8809%1").arg(++spare, 9, 10, QLatin1Char('0'));
        while (taken.contains(barcode));
        return barcode;
    };
    const auto give = [&](const QString& name, const QString& barcode) {
        taken.insert(barcode);
        db.run(QStringLiteral("INSERT INTO name_barcodes VALUES(?, ?)"), {name, barcode});
    };
    // A name takes the barcode of its first kind and number; names of goods the stores
    // numbered otherwise, or whose barcode another name took first, a spare one.
    static const QRegularExpression seededCode(QStringLiteral("^G(\\d{5})$"));
    QStringList later;
    for (const QStringList& g : db.query(QStringLiteral(
             "SELECT name, MIN(kind_code || ' ' || goods_code) AS first FROM goods GROUP BY name ORDER BY first, name"))) {
        const QString kind = g.value(1).section(QLatin1Char(' '), 0, 0);
        const QRegularExpressionMatch code = seededCode.match(g.value(1).section(QLatin1Char(' '), 1));
        const QString barcode = code.hasMatch() ? demo_org::goodsBarcode(kind, code.captured(1).toInt()) : QString();
        if (barcode.isEmpty() || taken.contains(barcode))
            later.append(g.value(0));
        else
            give(g.value(0), barcode);
    }
    for (const QString& name : later)
        give(name, spareBarcode());
    // Names the master list holds that no store sells keep their barcode unless a name took it.
    for (const QStringList& m : db.query(QStringLiteral("SELECT name, MIN(barcode) FROM goods_master WHERE name NOT IN "
                                                        "(SELECT name FROM name_barcodes) GROUP BY name")))
        give(m.value(0), m.value(1).isEmpty() || taken.contains(m.value(1)) ? spareBarcode() : m.value(1));

    db.exec(QStringLiteral(
        "UPDATE goods SET barcode = (SELECT b.barcode FROM name_barcodes b WHERE b.name = goods.name);"
        "UPDATE goods_master SET barcode = (SELECT b.barcode FROM name_barcodes b WHERE b.name = goods_master.name);"
        "CREATE TEMP TABLE master_kept AS SELECT m.goods_no AS goods_no, (SELECT MIN(k.goods_no) FROM goods_master k "
        "  WHERE k.name = m.name AND k.barcode = m.barcode AND k.kind_code = m.kind_code AND k.detail_code = "
        "  m.detail_code) AS kept FROM goods_master m;"
        "UPDATE goods SET goods_no = (SELECT kept FROM master_kept WHERE master_kept.goods_no = goods.goods_no) "
        "  WHERE goods_no IN (SELECT goods_no FROM master_kept WHERE kept <> goods_no);"
        "UPDATE OR IGNORE menu_staging_goods SET goods_no = (SELECT kept FROM master_kept WHERE master_kept.goods_no "
        "  = menu_staging_goods.goods_no) WHERE goods_no IN (SELECT goods_no FROM master_kept WHERE kept <> goods_no);"
        "DELETE FROM menu_staging_goods WHERE goods_no IN (SELECT goods_no FROM master_kept WHERE kept <> goods_no);"
        "DELETE FROM goods_master WHERE goods_no IN (SELECT goods_no FROM master_kept WHERE kept <> goods_no);"
        "UPDATE order_goods SET barcode = (SELECT g.barcode FROM goods g WHERE g.st_code = order_goods.st_code AND "
        "  g.goods_code = order_goods.goods_code) WHERE EXISTS (SELECT 1 FROM goods g WHERE g.st_code = "
        "  order_goods.st_code AND g.goods_code = order_goods.goods_code);"
        "DROP TABLE master_kept; DROP TABLE name_barcodes;"));
}

void registerGoodsHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0360_MOD_ST_GOOD_SELL"), AccessRule::loggedIn(), goodsSell);
    registry.add(QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST"), AccessRule::loggedIn(), goodsChanges);
    registry.add(QStringLiteral("SP_CSC_0371_GET_ST_GOODS_COUNT"), AccessRule::loggedIn(), storeGoodsCount);
    registry.add(QStringLiteral("SP_CSC_0327_V_20140220"), AccessRule::loggedIn(), storeGoodsList);
    registry.add(QStringLiteral("SP_CSC_0363_V_20131226"), AccessRule::loggedIn(), storeGoodsSetAll);
    registry.add(QStringLiteral("SP_CSC_0364_MOD_ST_GOODS_ONE"), AccessRule::loggedIn(), storeGoodsSetOne);
    registry.add(QStringLiteral("SP_CSC_0507_GET_USR_ST_NOPRINT"), AccessRule::loggedIn(), printUsers);
    registry.add(QStringLiteral("SP_CSC_0376_GET_ST_GOODS_PRINT"), AccessRule::loggedIn(), printGoods);
    registry.add(QStringLiteral("SP_CSC_0377_PUT_ST_GOODS_PRINT"), AccessRule::loggedIn(), savePrintExclusions);
}
