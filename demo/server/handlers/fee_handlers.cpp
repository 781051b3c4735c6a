// The fees of an order: delivery-agency tariffs per store by distance, quick-service tariffs
// per branch, the order-agency service charge and its support bands, the neighbourhoods each
// store delivers to, and the branches' errands with their charges. A store or branch outside
// the session's scope is refused whatever the call carries.
#include "demo/map_updater/demo_city.h"
#include "demo/server/access_scope.h"
#include "demo/server/order_tariffs.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <optional>

namespace {

const QString kBadDistance = QStringLiteral("거리 값이 올바르지 않습니다.");
const QString kBadValue = QStringLiteral("요청 값이 올바르지 않습니다.");

// A refusal of bad input carries the code "-1" with the message. Scope refusals don't pass through
// here: the handlers return AccessScope's own reply for those.
ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// The distance as the order window shows it ("1,234.5").
std::optional<double> distanceOf(const QString& text) {
    bool ok = false;
    const double km = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    // Zero passes as a valid distance; a negative number is turned down like unreadable text.
    if (!ok || km < 0)
        return std::nullopt;
    return km;
}

// The band of the order at the server's hour.
QStringList bandMatchParams(ProcContext& ctx, double distance, const QString& dong, const QString& place) {
    // The hour comes from koreaNow rather than from the call, so a request cannot choose its time
    // of day. The list must fit the placeholders that tariffBandMatch puts into the SQL, so both
    // have to change together.
    return tariffBandParams({koreaNow(ctx.db).time().hour(), distance, dong, place});
}

// Values: store, distance, dong, place. Fee and surcharge flag of the band that holds the
// order, with the store's cook, extra delay and auto-cancel minutes.
ProcReply deliveryCharge(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    // Scope is tested before the distance is parsed, so a store out of reach gets the same answer
    // whether or not the rest of the call is well formed.
    if (!ctx.scope.mayUseStore(store))
        return AccessScope::storeOutOfReach();
    const std::optional<double> distance = distanceOf(ctx.field(u"distance"));
    if (!distance)
        return refused(kBadDistance);
    // The store is bound first because its placeholder stands ahead of those in the band
    // condition. The "t" given to tariffBandMatch has to be the alias used in FROM. The inner join
    // means a store without tariff rows, such as one seeded with delivery_yn other than 'Y',
    // matches nothing.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT t.fee AS fee, t.surcharge_yn AS surcharged, s.cook_min AS cookMinutes, "
            "s.add_cook_min AS delayMinutes, s.cancel_min AS autoCancelMinutes FROM delivery_tariffs t "
            "JOIN stores s ON s.st_code = t.st_code WHERE t.st_code = ? AND ") +
            tariffBandMatch(QStringLiteral("t")),
        QStringList{store} + bandMatchParams(ctx, *distance, ctx.field(u"dong"), ctx.field(u"place"))));
}

// Values: branch, distance, (empty). Fee and surcharge flag.
ProcReply quickCharge(ProcContext& ctx) {
    const QString branch = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(branch))
        return AccessScope::branchOutOfReach();
    const std::optional<double> distance = distanceOf(ctx.field(u"distance"));
    if (!distance)
        return refused(kBadDistance);
    // Same binding order as in deliveryCharge: the key first, then the band parameters. No join is
    // needed, as the reply holds nothing from the branch itself.
    return ProcReply::rowsOf(
        ctx.namedRows(QStringLiteral("SELECT t.fee AS fee, t.surcharge_yn AS surcharged FROM quick_tariffs t "
                                     "WHERE t.br_code = ? AND ") +
                          tariffBandMatch(QStringLiteral("t")),
                      QStringList{branch} + bandMatchParams(ctx, *distance, ctx.field(u"dong"), QString())));
}

// Pairs "total,store," in one value.
std::optional<QList<QPair<qint64, QString>>> totalsOf(const QString& value) {
    // Skipping empty parts absorbs the trailing comma: "12000,S1,8000,S2," gives four items and so
    // two pairs. It also drops an empty store, so "12000,,8000,S2," leaves three items and is
    // refused by the parity check. An empty value gives an empty list, not nullopt.
    const QStringList items = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (items.size() % 2 != 0)
        return std::nullopt;
    QList<QPair<qint64, QString>> pairs;
    for (qsizetype i = 0; i < items.size(); i += 2) {
        bool ok = false;
        // One unreadable total rejects the whole value, so the caller never works with part of an
        // order.
        const qint64 total = items.at(i).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        pairs.append({total, items.at(i + 1).trimmed()});
    }
    return pairs;
}

// The order's service charge: each store's small-order fee while its goods stay below the
// store's free-delivery amount, summed over the stores.
ProcReply serviceCharge(ProcContext& ctx) {
    // Here each total comes before its store, the reverse of the order storeSupport reads.
    const auto pairs = totalsOf(ctx.field(u"storeTotals"));
    if (!pairs)
        return refused(kBadValue);
    qint64 charge = 0;
    // Each pair is charged by itself, so a store listed twice is looked up twice and its totals
    // are not merged. One store out of reach ends the call and discards the sum so far. With no
    // pairs the charge is 0.
    for (const auto& [total, store] : *pairs) {
        if (!ctx.scope.mayUseStore(store))
            return AccessScope::storeOutOfReach();
        charge += storeServiceCharge(ctx.db, store, total);
    }
    return ProcReply::rowsOf({ctx.row().set(u"serviceCharge", QString::number(charge)).take()});
}

// Value "store,total,": the support of the store's band that holds the total, 0 without one.
ProcReply storeSupport(ProcContext& ctx) {
    const QStringList parts = ctx.field(u"storeTotal").split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = false;
    // value(1) gives an empty string when the part is absent, where at(1) would be out of range.
    // The parse then fails, and the size check below also guards the at(0) that follows.
    const qint64 total = parts.value(1).trimmed().toLongLong(&ok);
    if (parts.size() != 2 || !ok)
        return refused(kBadValue);
    const QString store = parts.at(0).trimmed();
    if (!ctx.scope.mayUseStore(store))
        return AccessScope::storeOutOfReach();
    // Both ends of a band are inclusive. With the seeded bands, a total of 19999 gets 500, 20000
    // gets 1000, and 9999 finds no row and answers "0". Should bands overlap, the one with the
    // lowest amount_from wins.
    const DbRows rows = ctx.db.query(
        QStringLiteral("SELECT support FROM service_support_bands WHERE st_code = ? AND ? >= amount_from AND "
                       "? <= amount_to ORDER BY amount_from LIMIT 1"),
        {store, QString::number(total), QString::number(total)});
    return ProcReply::rowsOf(
        {ctx.row().set(u"support", rows.isEmpty() ? QStringLiteral("0") : rows.first().at(0)).take()});
}

// Value: store. Dong, district and province of each neighbourhood it delivers to.
ProcReply storeAreas(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return AccessScope::storeOutOfReach();
    // The sort number gives the order in which neighbourhoods were added; dong only settles ties.
    return ProcReply::rowsOf(
        ctx.namedRows(QStringLiteral("SELECT dong AS dong, sigungu AS district, sido AS province FROM "
                                     "store_areas WHERE st_code = ? ORDER BY sort_no, dong"),
                      {store}));
}

// Values: store, dong, district, province, trimmed, in the order of store_areas' key.
QStringList placeOf(const ProcContext& ctx) {
    // addStoreArea and removeStoreArea bind this list whole, so its order must follow their
    // placeholders: st_code, dong, sigungu, sido. They also read the store at index 0 and the dong
    // at index 1.
    return {ctx.field(u"stCode").trimmed(), ctx.field(u"dong").trimmed(), ctx.field(u"district").trimmed(),
            ctx.field(u"province").trimmed()};
}

// Values: store, dong, district, province: a neighbourhood the store does not hold yet.
ProcReply addStoreArea(ProcContext& ctx) {
    const QStringList place = placeOf(ctx);
    const QString store = place.at(0), dong = place.at(1);
    if (!ctx.scope.mayUseStore(store))
        return AccessScope::storeOutOfReach();
    if (dong.isEmpty())
        return refused(kBadValue);
    // The index on store_areas is not unique, so this count is what turns a repeat away. All four
    // values must agree: the same dong name in another district counts as a new neighbourhood.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM store_areas WHERE st_code = ? AND dong = ? AND "
                                     "sigungu = ? AND sido = ?"),
                      place) != QLatin1String("0"))
        return refused(QStringLiteral("이미 등록된 배달가능동입니다."));
    // MAX without GROUP BY returns one row even when the store has no areas, and IFNULL then makes
    // the first number 1. After 1, 2, 3 with 2 removed, the next is 4, since gaps are not
    // refilled. The store is bound twice: as the new row's value and in the WHERE.
    ctx.db.run(QStringLiteral("INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) SELECT ?, "
                              "IFNULL(MAX(sort_no), 0) + 1, ?, ?, ? FROM store_areas WHERE st_code = ?"),
               place + QStringList{store});
    return ProcReply::rowsOf({ctx.row().set(u"dong", dong).take()});
}

// Values: store, dong, district, province.
ProcReply removeStoreArea(ProcContext& ctx) {
    const QStringList place = placeOf(ctx);
    const QString store = place.at(0);
    if (!ctx.scope.mayUseStore(store))
        return AccessScope::storeOutOfReach();
    // The count and the delete share this condition, so what is deleted is what was just found.
    // Sort numbers of the remaining rows stay as they are.
    const QString where = QStringLiteral("st_code = ? AND dong = ? AND sigungu = ? AND sido = ?");
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM store_areas WHERE ") + where, place) == QLatin1String("0"))
        return refused(QStringLiteral("등록되지 않은 배달가능동입니다."));
    ctx.db.run(QStringLiteral("DELETE FROM store_areas WHERE ") + where, place);
    return ProcReply::rowsOf({ctx.row().set(u"dong", place.at(1)).take()});
}

// Value: branch. Name, description, charge and code of each errand.
ProcReply branchErrands(ProcContext& ctx) {
    const QString branch = ctx.field(u"brCode").trimmed();
    if (!ctx.scope.mayUseBranch(branch))
        return AccessScope::branchOutOfReach();
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT name AS errandName, description AS description, charge AS charge, code AS "
                       "errandCode FROM branch_errands WHERE br_code = ? ORDER BY code"),
        {branch}));
}

// Gives each store every dong of its own district. It reads stores and writes store_areas, so both
// tables must exist and the stores must be filled in before it runs.
void seedStoreAreas(Db& db) {
    const DbRows stores = db.query(QStringLiteral("SELECT st_code, addr_sigungu FROM stores ORDER BY st_code"));
    for (const QStringList& s : stores) {
        // Holds the UTF-8 bytes in a named variable so that the pointer passed to the lookup stays
        // valid.
        const QByteArray name = s.at(1).toUtf8();
        const demo_city::District* district = demo_city::district(name.constData());
        // A store whose district the demo city does not know starts with no delivery areas.
        if (!district)
            continue;
        // The province is found by comparing addresses, not names, so it relies on the lookup
        // returning a pointer to an element of areas() itself rather than to a copy.
        QString province;
        for (const demo_city::Area& a : demo_city::areas())
            for (const demo_city::District& d : a.districts)
                if (&d == district)
                    province = QString::fromUtf8(a.province);
        // Numbering restarts at 1 for each store, as addStoreArea later continues from the store's
        // own maximum.
        int order = 0;
        for (const demo_city::Dong& dong : district->dongs)
            db.run(QStringLiteral("INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) VALUES(?,?,?,?,?)"),
                   {s.at(0), QString::number(++order), QString::fromUtf8(dong.name), s.at(1), province});
    }
}

} // namespace

// Creates and fills the fee tables. The rows are derived from stores and branches, which must
// already be populated, and the plain CREATE TABLE statements mean it can run only once per
// database. Delivery fees vary with the parity of rowid: in the 3.0 to 5.0 band an odd rowid pays
// 4500 + 500 = 5000, an even one 4500. The last distance band runs to 99999 and is the one with
// the surcharge flag 'Y'.
void migrateFees(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE delivery_tariffs(st_code TEXT NOT NULL REFERENCES stores, seq INTEGER NOT NULL, "
        "  km_from REAL NOT NULL, km_to REAL NOT NULL, fee INTEGER NOT NULL, surcharge_yn TEXT NOT NULL, "
        "  PRIMARY KEY(st_code, seq));"
        "INSERT INTO delivery_tariffs SELECT st_code, 1, 0, 1.5, 3000 + 500 * (rowid % 2), 'N' FROM stores "
        "  WHERE delivery_yn = 'Y';"
        "INSERT INTO delivery_tariffs SELECT st_code, 2, 1.5, 3.0, 3500 + 500 * (rowid % 2), 'N' FROM stores "
        "  WHERE delivery_yn = 'Y';"
        "INSERT INTO delivery_tariffs SELECT st_code, 3, 3.0, 5.0, 4500 + 500 * (rowid % 2), 'N' FROM stores "
        "  WHERE delivery_yn = 'Y';"
        "INSERT INTO delivery_tariffs SELECT st_code, 4, 5.0, 99999, 6500 + 500 * (rowid % 2), 'Y' FROM stores "
        "  WHERE delivery_yn = 'Y';"
        "CREATE TABLE quick_tariffs(br_code TEXT NOT NULL REFERENCES branches, seq INTEGER NOT NULL, "
        "  km_from REAL NOT NULL, km_to REAL NOT NULL, fee INTEGER NOT NULL, surcharge_yn TEXT NOT NULL, "
        "  PRIMARY KEY(br_code, seq));"
        "INSERT INTO quick_tariffs SELECT br_code, 1, 0, 3.0, 5000, 'N' FROM branches;"
        "INSERT INTO quick_tariffs SELECT br_code, 2, 3.0, 7.0, 8000, 'N' FROM branches;"
        "INSERT INTO quick_tariffs SELECT br_code, 3, 7.0, 15.0, 12000, 'N' FROM branches;"
        "INSERT INTO quick_tariffs SELECT br_code, 4, 15.0, 99999, 20000, 'Y' FROM branches;"
        "CREATE TABLE service_support_bands(st_code TEXT NOT NULL REFERENCES stores, amount_from INTEGER NOT NULL, "
        "  amount_to INTEGER NOT NULL, support INTEGER NOT NULL, PRIMARY KEY(st_code, amount_from));"
        "INSERT INTO service_support_bands SELECT st_code, 10000, 19999, 500 FROM stores WHERE order_yn = 'Y';"
        "INSERT INTO service_support_bands SELECT st_code, 20000, 999999999, 1000 FROM stores "
        "  WHERE order_yn = 'Y';"
        "CREATE TABLE store_areas(st_code TEXT NOT NULL REFERENCES stores, sort_no INTEGER NOT NULL, "
        "  dong TEXT NOT NULL, sigungu TEXT NOT NULL, sido TEXT NOT NULL);"
        "CREATE INDEX store_areas_store ON store_areas(st_code);"
        "CREATE TABLE branch_errands(br_code TEXT NOT NULL REFERENCES branches, code TEXT NOT NULL, "
        "  name TEXT NOT NULL, description TEXT NOT NULL, charge INTEGER NOT NULL, PRIMARY KEY(br_code, code));"));
    const QList<QStringList> errands = {
        {"E01", "서류배달", "서류·소포를 받아 전달합니다", "3000"},
        {"E02", "장보기", "마트·시장 장보기를 대신합니다", "5000"},
        {"E03", "약국", "약국에서 약을 사서 전달합니다", "4000"},
        {"E04", "줄서기", "30분까지 대기를 대신합니다", "6000"},
        {"E05", "세탁물", "세탁물을 수거하거나 배달합니다", "3500"}};
    // Each pass adds one errand to all branches, so every branch starts with the same five codes
    // and charges.
    for (const QStringList& e : errands)
        db.run(QStringLiteral("INSERT INTO branch_errands SELECT br_code, ?, ?, ?, ? FROM branches"),
               {e.at(0), e.at(1), e.at(2), e.at(3)});
    // Comes last because it inserts into store_areas, created by the exec above.
    seedStoreAreas(db);
}

// Binds each procedure name to its handler. The access rule is the same for all of them and knows
// nothing of stores or branches, so a handler added here has to test ctx.scope itself before it
// reads or writes.
void registerFeeHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0220_V_20131205"), AccessRule::loggedIn(), deliveryCharge);
    registry.add(QStringLiteral("SP_CSC_0221_GET_BR_CHARGE_INFO"), AccessRule::loggedIn(), quickCharge);
    registry.add(QStringLiteral("SP_CSC_0357_V_20140127"), AccessRule::loggedIn(), serviceCharge);
    registry.add(QStringLiteral("SP_CSC_0375_GET_ST_SRV_SUPP"), AccessRule::loggedIn(), storeSupport);
    registry.add(QStringLiteral("SP_CSC_0322_GET_ST_AREA_LIST"), AccessRule::loggedIn(), storeAreas);
    registry.add(QStringLiteral("SP_CSC_0323_V_20131030"), AccessRule::loggedIn(), addStoreArea);
    registry.add(QStringLiteral("SP_CSC_0330_V_20131030"), AccessRule::loggedIn(), removeStoreArea);
    registry.add(QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE"), AccessRule::loggedIn(), branchErrands);
}
