#pragma once
// The goods menu of the deliverable-dong window: which goods of the delivery-agency table
// (g_GoodsListA()) a menu choice lists, as tiles four to a row, and the panels and items of the
// goods-kind menu that users other than store users choose from.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class GoodsTable;

inline constexpr int kGoodsTilesPerRow = 4;
// The service kind (delivery agency) whose goods the consonant filter lists.
inline constexpr int kDeliveryAgencyGoods = 2;
inline constexpr int kGoodsTileColumns = 3 * kGoodsTilesPerRow;
// The code of the menu entries that stand for every kind.
inline const QString kAllGoodsCode = QStringLiteral("1213");
// The groups of a store's own menu that are no group of the store's: all its menu goods, and
// the goods in no group.
inline const QString kAllGoodsGroup = QStringLiteral("전체");
inline const QString kUngroupedGoodsGroup = QStringLiteral("미분류");

// Columns of a tile row: the tile at position p shows name CR LF price "#,##0" in column p,
// keeps the price "0" in column p + 4 and the goods code in column p + 8.
inline int goodsTilePriceColumn(int position) { return position + kGoodsTilesPerRow; }
inline int goodsTileCodeColumn(int position) { return position + 2 * kGoodsTilesPerRow; }

// The tile rows of these table rows, in order: a row is started before the first tile and a
// new one after every fourth, so there is always at least one, possibly empty, row.
QList<QStringList> goodsTileRows(const GoodsTable& table, const QList<int>& rows);

// The rows of g_GoodsListA() a store user's menu group lists for the store: "전체" every menu
// goods of the store, "미분류" (or no name) those in no group, a named group its goods in
// the group's order.
QList<int> storeMenuGoodsRows(const QString& group, const QString& storeCode);
// The store's menu goods whose name begins with a Hangul syllable of the consonant range
// (1 to 8, as the deliverable-dong buttons).
QList<int> storeGoodsFilterRows(int consonantRange, const QString& storeCode);
// The store's menu goods of a goods kind and detail kind; both codes "1213" take every kind.
QList<int> storeGoodsByKindRows(const QString& kindCode, const QString& detailCode, const QString& storeCode);

// One panel or item of the goods-kind menu.
struct GoodsMenuEntry {
    QString caption;
    QString code;
    bool operator==(const GoodsMenuEntry&) const = default;
};

// The panels: "전체" ("1213") first, then each goods kind of g_GoodsKindList in order except
// empty codes, "00", "01" and the names in g_MenuNoList. A shown name missing from
// g_MenuOkList is added there.
QList<GoodsMenuEntry> goodsMenuPanels();
// The items under panels with these codes, as (panel index, item): "전체" ("1213") under
// panel 0, then each detail kind of g_GoodsDetailKindList under the first panel of its
// parent kind; a detail kind whose parent has no panel is left out.
QList<std::pair<int, GoodsMenuEntry>> goodsMenuItems(const QStringList& panelCodes);
