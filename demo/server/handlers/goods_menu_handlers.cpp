// The goods window's store menu: a store's numbered groups with the use flags of "전체" (0)
// and "미분류" (999), the goods with their group and order, and the menu written back. The
// client stages the groups and the goods batch by batch (per store and user) and then applies
// the staging in one transaction, which replaces the store's groups and group goods that the
// start-up download reads. Every call is for a store in the session user's scope; staged
// goods must be goods of that store.
#include "demo/server/access_scope.h"
#include "demo/server/schema.h"

namespace {

const QString kStoreOutOfScope = QStringLiteral("권한이 없는 가맹점의 메뉴입니다.");
const QString kBadValue = QStringLiteral("요청 값이 올바르지 않습니다.");
const QString kBadGroup = QStringLiteral("그룹 정보가 올바르지 않습니다: ");
const QString kGroupTaken = QStringLiteral("같은 그룹번호나 그룹명이 이미 있습니다: ");
const QString kBadGoods = QStringLiteral("상품 정보가 올바르지 않습니다: ");
const QString kNotStoreGoods = QStringLiteral("해당 가맹점의 상품이 아닌 상품번호가 있습니다: ");
const QString kNotStaged = QStringLiteral("입력 준비된 가맹점 메뉴 정보가 없습니다. 그룹부터 다시 입력하세요.");
const QString kAllName = QStringLiteral("전체");
const QString kNoGroupName = QStringLiteral("미분류");
constexpr int kNoGroup = 999;

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }
ProcReply done(const ProcContext& ctx) { return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()}); }
bool isYesNo(const QString& v) { return v == QLatin1String("Y") || v == QLatin1String("N"); }

bool wholeNumber(const QString& text, int& n) {
    bool ok = false;
    n = text.trimmed().toInt(&ok);
    return ok && n >= 0;
}

// A special group's row: its number, name and use flag ("N" until the store set one).
QStringList specialGroupRow(const ProcContext& ctx, const QString& store, int number, const QString& name,
                            const QString& useYn) {
    return ctx.row()
        .set(u"stCode", store)
        .set(u"groupNo", QString::number(number))
        .set(u"groupName", name)
        .set(u"useYn", useYn.isEmpty() ? QStringLiteral("N") : useYn)
        .take();
}

// Row 0 "전체" and its use flag, the groups in their order (flag "Y"), row 999 "미분류" and its
// use flag.
ProcReply menuGroups(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    const QString all = ctx.db.scalar(QStringLiteral("SELECT all_yn FROM store_menu_flags WHERE st_code = ?"), {store});
    const QString none = ctx.db.scalar(QStringLiteral("SELECT none_yn FROM store_menu_flags WHERE st_code = ?"), {store});
    DbRows rows{specialGroupRow(ctx, store, 0, kAllName, all)};
    rows.append(ctx.namedRows(QStringLiteral("SELECT st_code AS stCode, group_no AS groupNo, group_name AS groupName, "
                                             "'Y' AS useYn FROM store_groups WHERE st_code = ? ORDER BY sort_no, "
                                             "group_no"),
                              {store}));
    rows.append(specialGroupRow(ctx, store, kNoGroup, kNoGroupName, none));
    return ProcReply::rowsOf(rows);
}

// Every goods of the store in the menu's order, goods added since the last apply at the end;
// goods in no group are in 999 "미분류" with the order number 0.
ProcReply menuGoods(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    const QString sql = QStringLiteral(
        "SELECT g.st_code AS stCode, COALESCE(sg.group_no, 999) AS groupNo, COALESCE(sg.group_name, '미분류') AS "
        "groupName, g.price2 AS storePrice, g.goods_no AS goodsNo, CASE WHEN sg.group_no IS NULL THEN 0 ELSE "
        "gg.sort_no END AS menuOrder, g.goods_code AS goodsCode, g.name AS goodsName "
        "FROM goods g LEFT JOIN group_goods gg ON gg.st_code = g.st_code AND gg.goods_code = "
        "g.goods_code LEFT JOIN store_groups sg ON sg.st_code = gg.st_code AND sg.group_name = "
        "gg.group_name WHERE g.st_code = ? ORDER BY g.menu_seq = 0, g.menu_seq, g.sort_no, "
        "g.goods_code");
    ctx.checkColumns(sql);
    return ProcReply::streamOf(sql, {store});
}

// The staged menu of this store and this session's user: flags, groups and goods. How many
// rows of a staging table the two have, which is also the last place taken.
int stagedRows(ProcContext& ctx, const QString& table, const QString& store) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE st_code = ? AND user_id = ?").arg(table),
                         {store, ctx.scope.userId()})
        .toInt();
}

bool staged(ProcContext& ctx, const QString& store) {
    return stagedRows(ctx, QStringLiteral("menu_staging"), store) > 0;
}

void clearStaging(ProcContext& ctx, const QString& store) {
    for (const char* table : {"menu_staging", "menu_staging_groups", "menu_staging_goods"})
        ctx.db.run(QStringLiteral("DELETE FROM %1 WHERE st_code = ? AND user_id = ?").arg(QLatin1String(table)),
                   {store, ctx.scope.userId()});
}

// The fields of a batch ("a,b,c,a,b,c,"), `width` to an entry; false when they do not fill
// whole entries.
bool entriesOf(const QString& batch, int width, QList<QStringList>& entries) {
    const QStringList fields = batch.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fields.size() % width != 0)
        return false;
    for (qsizetype i = 0; i < fields.size(); i += width)
        entries.append(fields.mid(i, width));
    return true;
}

QString stageGroups(ProcContext& ctx, const QString& store, const QString& batch) {
    QList<QStringList> entries;
    if (!entriesOf(batch, 2, entries))
        return kBadGroup + batch;
    int seq = stagedRows(ctx, QStringLiteral("menu_staging_groups"), store);
    for (const QStringList& e : entries) {
        int number = 0;
        const QString name = e.at(1).trimmed();
        if (!wholeNumber(e.at(0), number) || number == 0 || number == kNoGroup || name.isEmpty() || name == kAllName ||
            name == kNoGroupName)
            return kBadGroup + e.join(QLatin1Char(','));
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM menu_staging_groups WHERE st_code = ? AND user_id = ? "
                                         "AND (group_no = ? OR group_name = ?)"),
                          {store, ctx.scope.userId(), QString::number(number), name})
                .toInt() > 0)
            return kGroupTaken + e.join(QLatin1Char(','));
        ctx.db.run(QStringLiteral("INSERT INTO menu_staging_groups VALUES(?, ?, ?, ?, ?)"),
                   {store, ctx.scope.userId(), QString::number(++seq), QString::number(number), name});
    }
    return {};
}

QString stageGoods(ProcContext& ctx, const QString& store, const QString& batch) {
    QList<QStringList> entries;
    if (!entriesOf(batch, 3, entries))
        return kBadGoods + batch;
    int seq = stagedRows(ctx, QStringLiteral("menu_staging_goods"), store);
    for (const QStringList& e : entries) {
        int group = 0;
        int order = 0;
        const QString goodsNo = e.at(0).trimmed();
        if (!wholeNumber(e.at(1), group) || !wholeNumber(e.at(2), order))
            return kBadGoods + e.join(QLatin1Char(','));
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ?"),
                          {store, goodsNo})
                .toInt() == 0)
            return kNotStoreGoods + goodsNo;
        ctx.db.run(QStringLiteral("INSERT OR REPLACE INTO menu_staging_goods VALUES(?, ?, ?, ?, ?, ?)"),
                   {store, ctx.scope.userId(), QString::number(++seq), goodsNo, QString::number(group),
                    QString::number(order)});
    }
    return {};
}

// A batch of groups (kind "1") or goods (kind "2"), staged whole or not at all; the first
// batch ("Y") starts the staging empty.
ProcReply stageMenu(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    const QString kind = ctx.field(u"stageKind").trimmed();
    const QString first = ctx.field(u"firstBatchYn").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if ((kind != QLatin1String("1") && kind != QLatin1String("2")) || !isYesNo(first))
        return refused(kBadValue);
    const bool groups = kind == QLatin1String("1");
    const QString all = ctx.field(u"allGroupYn").trimmed();
    const QString none = ctx.field(u"noGroupYn").trimmed();
    if (groups && (!isYesNo(all) || !isYesNo(none)))
        return refused(kBadValue);
    Db::Transaction tx(ctx.db);
    if (first == QLatin1String("Y")) {
        clearStaging(ctx, store);
        ctx.db.run(QStringLiteral("INSERT INTO menu_staging VALUES(?, ?, 'N', 'N')"), {store, ctx.scope.userId()});
    } else if (!staged(ctx, store)) {
        return refused(kNotStaged);
    }
    if (groups)
        ctx.db.run(QStringLiteral("UPDATE menu_staging SET all_yn = ?, none_yn = ? WHERE st_code = ? AND user_id = ?"),
                   {all, none, store, ctx.scope.userId()});
    const QString batch = ctx.field(u"batch");
    const QString bad = groups ? stageGroups(ctx, store, batch) : stageGoods(ctx, store, batch);
    if (!bad.isEmpty())
        return refused(bad);
    tx.commit();
    return done(ctx);
}

// The staged menu replaces the store's groups (in their staged order) and
// group goods; a goods whose group number is not among the staged groups is in no group.
// The full list's order is kept for the next load; the staging is emptied.
ProcReply applyMenu(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    if (!staged(ctx, store))
        return refused(kNotStaged);
    const QString user = ctx.scope.userId();
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("DELETE FROM group_goods WHERE st_code = ?"), {store});
    ctx.db.run(QStringLiteral("DELETE FROM store_groups WHERE st_code = ?"), {store});
    ctx.db.run(QStringLiteral("INSERT INTO store_groups(st_code, group_name, sort_no, group_no) SELECT st_code, "
                              "group_name, seq, group_no FROM menu_staging_groups WHERE st_code = ? AND user_id = ?"),
               {store, user});
    ctx.db.run(QStringLiteral("INSERT INTO group_goods(st_code, group_name, goods_code, sort_no) SELECT ?, "
                              "sg.group_name, g.goods_code, sd.sort_no FROM menu_staging_goods sd JOIN "
                              "menu_staging_groups sg ON sg.st_code = sd.st_code AND sg.user_id = sd.user_id AND "
                              "sg.group_no = sd.group_no JOIN goods g ON g.st_code = sd.st_code AND g.goods_no = "
                              "sd.goods_no WHERE sd.st_code = ? AND sd.user_id = ?"),
               {store, store, user});
    ctx.db.run(QStringLiteral("UPDATE goods SET menu_seq = (SELECT sd.seq FROM menu_staging_goods sd WHERE sd.st_code "
                              "= goods.st_code AND sd.user_id = ? AND sd.goods_no = goods.goods_no) WHERE st_code = ? "
                              "AND goods_no IN (SELECT goods_no FROM menu_staging_goods WHERE st_code = ? AND "
                              "user_id = ?)"),
               {user, store, store, user});
    ctx.db.run(QStringLiteral("INSERT OR REPLACE INTO store_menu_flags SELECT st_code, all_yn, none_yn FROM "
                              "menu_staging WHERE st_code = ? AND user_id = ?"),
               {store, user});
    clearStaging(ctx, store);
    tx.commit();
    return done(ctx);
}

} // namespace

// The store groups get numbers (in their order, per store), the stores the use flags of
// their two special groups, the goods their place in the menu's full list, and the staging
// tables of the menu apply appear.
void migrateGoodsMenu(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "ALTER TABLE store_groups ADD COLUMN group_no INTEGER NOT NULL DEFAULT 0;"
        "UPDATE store_groups SET group_no = (SELECT COUNT(*) FROM store_groups o WHERE o.st_code = "
        "  store_groups.st_code AND (o.sort_no < store_groups.sort_no OR (o.sort_no = store_groups.sort_no AND "
        "  o.group_name <= store_groups.group_name)));"
        "ALTER TABLE goods ADD COLUMN menu_seq INTEGER NOT NULL DEFAULT 0;"
        "UPDATE goods SET menu_seq = sort_no;"
        "CREATE TABLE store_menu_flags(st_code TEXT PRIMARY KEY REFERENCES stores, all_yn TEXT NOT NULL, "
        "  none_yn TEXT NOT NULL);"
        "CREATE TABLE menu_staging(st_code TEXT NOT NULL, user_id TEXT NOT NULL, all_yn TEXT NOT NULL, "
        "  none_yn TEXT NOT NULL, PRIMARY KEY(st_code, user_id));"
        "CREATE TABLE menu_staging_groups(st_code TEXT NOT NULL, user_id TEXT NOT NULL, seq INTEGER NOT NULL, "
        "  group_no INTEGER NOT NULL, group_name TEXT NOT NULL, PRIMARY KEY(st_code, user_id, seq));"
        "CREATE TABLE menu_staging_goods(st_code TEXT NOT NULL, user_id TEXT NOT NULL, seq INTEGER NOT NULL, "
        "  goods_no INTEGER NOT NULL, group_no INTEGER NOT NULL, sort_no INTEGER NOT NULL, "
        "  PRIMARY KEY(st_code, user_id, goods_no));"));
}

void registerGoodsMenuHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0365_GET_ST_GOODS_GRP"), AccessRule::loggedIn(), menuGroups);
    registry.add(QStringLiteral("SP_CSC_0366_GET_ST_GOODS_SEQ"), AccessRule::loggedIn(), menuGoods);
    registry.add(QStringLiteral("SP_CSC_0367_PUT_ST_GOODS_TEMP"), AccessRule::loggedIn(), stageMenu);
    registry.add(QStringLiteral("SP_CSC_0368_PUT_ST_GOODS_SEQ"), AccessRule::loggedIn(), applyMenu);
}
