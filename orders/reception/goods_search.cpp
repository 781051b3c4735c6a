/*
 * Finds the goods that answer the search edits and gives each a text key to sort by.
 * runGoodsSearch first settles which stores count and how far they are, then goes through the
 * goods table once and looks up each row's store in that map, so distances are computed per store
 * and not per goods line. The typed keys come from parseGoodsSearchKeys, and sortGoodsHits is a
 * separate step, as the hits are collected in table order.
 */
#include "orders/reception/goods_search.h"

#include "core/master/master_data.h"
#include "core/text/distance.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Cuts at the first mark; a text without the mark comes back whole.
QString after(const QString& text, QChar mark) {
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.mid(at + 1);
}

// Where a kept store is and what its goods lines show of it.
struct KeptStore {
    double distance = 0;
    QString brCode;
    QString mapX;
    QString mapY;
    qint64 deliveryAmount = 0;
    bool inOrder = false;
};

qint64 wholeOrZero(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

KeptStore keptStore(const TST_NO_LIST& store, const GoodsSearchRequest& request, double distance) {
    return {distance, store.BrCode(), store.MapX(), store.MapY(), wholeOrZero(store.DeliveryAmount()),
            request.orderStores.contains(store.StCode())};
}

double distanceTo(const TST_NO_LIST& store, const GoodsSearchRequest& request) {
    // Both ends are cut to the same lengths before measuring, so extra digits in one source do not
    // change the distance.
    return GetRoadDistanceKm(goodsSearchX(request.endX), goodsSearchY(request.endY), goodsSearchX(store.MapX()),
                             goodsSearchY(store.MapY()), store.RoadFactor());
}

// The kept stores by their UTF-8 code, which the goods rows are matched on without decoding.
using StoreMap = std::unordered_map<std::string, KeptStore>;

StoreMap orderAgencyStores(const GoodsSearchRequest& request) {
    StoreMap kept;
    for (int row = 0; row < g_StoreCodesC.size(); ++row) {
        const QString& code = g_StoreCodesC.at(row);
        // A blank code ends the table; rows after it are not looked at.
        if (code.isEmpty())
            break;
        if (request.editing && !request.orderStores.contains(code))
            continue;
        const TST_NO_LIST store = g_StoreListC().at(row);
        const double distance = distanceTo(store, request);
        // The store the desk picked is the one the caller orders from, however far it lies;
        // its goods come first, as those of a store already in the order do.
        const bool picked = code == request.pickedStore;
        if (distance > kGoodsSearchRadiusKm && !picked)
            continue;
        KeptStore s = keptStore(store, request, distance);
        s.inOrder = s.inOrder || picked;
        // emplace keeps the first entry if a code occurs twice.
        kept.emplace(code.toStdString(), s);
    }
    return kept;
}

StoreMap deliveryAgencyStore(const GoodsSearchRequest& request) {
    StoreMap kept;
    // No radius applies to this one store, however far it lies. An empty or unknown code gives an
    // empty map and so no hits.
    const qsizetype row = request.deliveryStore.isEmpty() ? -1 : g_StoreCodesB.indexOf(request.deliveryStore);
    if (row < 0)
        return kept;
    const TST_NO_LIST store = g_StoreListB().at(int(row));
    KeptStore s = keptStore(store, request, distanceTo(store, request));
    // The branch picked for the order replaces the one in the store table.
    s.brCode = request.deliveryBranch;
    kept.emplace(request.deliveryStore.toStdString(), s);
    return kept;
}

bool isYes(std::string_view flag) { return flag == "Y"; }

// The goods name with its blanks removed contains the key (both UTF-8: a byte match is a
// character match).
bool nameMatches(std::string_view name, const std::string& key, std::string& scratch) {
    if (key.empty())
        return true;
    // The caller's buffer is reused, so its memory is not allocated anew for each goods row.
    // Dropping space bytes cannot damage a character, as UTF-8 uses that byte for nothing else.
    scratch.clear();
    for (const char c : name)
        if (c != ' ')
            scratch.push_back(c);
    return scratch.find(key) != std::string::npos;
}

bool contains(std::string_view text, const std::string& key) {
    return key.empty() || text.find(key) != std::string_view::npos;
}

// Zero padding makes text order equal to number order: 3.2 becomes "003.2" and sorts before
// "012.5", while unpadded "12.5" would come first. This holds from 0 up to 999.9.
QString sortNumber(double value) { return QString::asprintf("%05.1f", value); }

} // namespace

QString goodsSearchX(const QString& x) { return x.trimmed().left(9); }
QString goodsSearchY(const QString& y) { return y.trimmed().left(8); }

GoodsSearchKeys parseGoodsSearchKeys(const QString& goodsText, const QString& storeText) {
    // The marks are cut in this order, each on what the previous cut left. "[A]1#B$food/rice cake"
    // leaves "food/rice cake", which gives category "food" and name "ricecake".
    const QString goods = after(after(after(goodsText, QLatin1Char(']')), QLatin1Char('#')), QLatin1Char('$'));
    GoodsSearchKeys keys;
    const qsizetype slash = goods.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        keys.category = goods.left(slash);
        keys.name = goods.mid(slash + 1);
    } else {
        keys.name = goods;
    }
    // The goods names lose their blanks in nameMatches as well, so spacing does not matter on
    // either side.
    keys.name.remove(QLatin1Char(' '));
    keys.store = after(storeText, QLatin1Char(','));
    return keys;
}

bool runGoodsSearch(const GoodsSearchRequest& request, QList<GoodsHit>& hits, const std::function<bool()>& cancelled) {
    const bool orderAgency = request.kind == GoodsSearchKind::OrderAgency;
    // Quick orders have no goods table to search; this counts as a finished search, and hits stays
    // untouched.
    if (!orderAgency && request.kind != GoodsSearchKind::DeliveryAgency)
        return true;
    const GoodsTable& table = orderAgency ? g_GoodsListB() : g_GoodsListA();
    const int rows = int((orderAgency ? g_GoodsKeysB : g_GoodsKeysA).count());
    const StoreMap stores = orderAgency ? orderAgencyStores(request) : deliveryAgencyStore(request);
    // The keys are converted to UTF-8 once, so rows can be tested as raw bytes and decoded only
    // when they match.
    const std::string name = request.keys.name.toStdString();
    const std::string store = request.keys.store.toStdString();
    const std::string category = request.keys.category.trimmed().toStdString();
    std::string scratch;
    using F = GoodsSchema;
    for (int row = 0; row < rows; ++row) {
        // Comes before the tests that skip rows, so the check runs at its steady interval even
        // when nothing matches or no store was kept.
        if (row % kGoodsSearchCheckRows == 0 && cancelled && cancelled())
            return false;
        if (stores.empty())
            continue;
        const auto kept = stores.find(std::string(table.textBytes(row, F::StCode)));
        if (kept == stores.end())
            continue;
        // All three flags must be exactly "Y"; a blank flag excludes the goods.
        if (!isYes(table.textBytes(row, F::SellYn)) || !isYes(table.textBytes(row, F::SearchYn)) ||
            !isYes(table.textBytes(row, F::MenuYn)))
            continue;
        // An empty key matches everything, so an edit left blank does not narrow the search.
        if (!nameMatches(table.textBytes(row, F::GoodsName), name, scratch) ||
            !contains(table.textBytes(row, F::StName), store) ||
            !contains(table.textBytes(row, F::Category), category))
            continue;
        const KeptStore& s = kept->second;
        GoodsHit hit;
        hit.goodsName = table.text(row, F::GoodsName);
        hit.barcode = table.text(row, F::Barcode);
        // The two kinds of order take their price from different columns.
        hit.price = orderAgency ? table.integer(row, F::Price) : table.integer(row, F::Price2);
        hit.stName = table.text(row, F::StName);
        hit.goodsCode = table.text(row, F::GoodsCode);
        hit.stCode = table.text(row, F::StCode);
        hit.distance = s.distance;
        hit.category = table.text(row, F::Category);
        hit.brCode = s.brCode;
        hit.mapX = s.mapX;
        hit.mapY = s.mapY;
        hit.deliveryAmount = s.deliveryAmount;
        // The parts run from most to least important. A store in the order at 1.2 km with weight 5
        // gives "1001.2005.0", which sorts before any key starting with "2".
        hit.order = (s.inOrder ? QStringLiteral("1") : QStringLiteral("2")) + sortNumber(s.distance) +
                    sortNumber(table.real(row, F::SortWeight));
        hits.append(hit);
    }
    return true;
}

void sortGoodsHits(QList<GoodsHit>& hits) {
    // The stable sort leaves goods with equal keys in the order they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const GoodsHit& a, const GoodsHit& b) { return a.order < b.order; });
}
