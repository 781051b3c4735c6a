#include "orders/reception/goods_tiles.h"

#include "core/master/master_data.h"
#include "core/session/code_lists.h"
#include "core/settings/startup_settings.h"
#include "core/text/number_text.h"
#include "core/text/text_routines.h"
#include "orders/reception/dong_tiles.h"

#include <QSet>
#include <functional>
#include <string_view>

namespace {

using G = GoodsSchema;

bool isYes(std::string_view flag) { return flag == "Y"; }

// The menu goods of one store in table order that pass the test; the table is read in place.
QList<int> storeMenuRows(const QString& storeCode, const std::function<bool(int row)>& pass) {
    QList<int> rows;
    const QByteArray store = storeCode.toUtf8();
    const std::string_view storeBytes(store.constData(), std::size_t(store.size()));
    const GoodsTable& table = g_GoodsListA();
    for (int row = 0; row < table.count(); ++row) {
        if (table.textBytes(row, G::StCode) == storeBytes && isYes(table.textBytes(row, G::MenuYn)) && pass(row))
            rows.append(row);
    }
    return rows;
}

} // namespace

QList<QStringList> goodsTileRows(const GoodsTable& table, const QList<int>& rows) {
    QList<QStringList> tiles{QStringList(kGoodsTileColumns)};
    int placed = 0;
    for (const int row : rows) {
        const qint32 price = table.integer(row, G::Price2);
        QStringList& tileRow = tiles.last();
        tileRow[placed] = table.text(row, G::GoodsName) + QStringLiteral("\r\n") + groupedNumber(qint64(price));
        tileRow[goodsTilePriceColumn(placed)] = QString::number(price);
        tileRow[goodsTileCodeColumn(placed)] = table.text(row, G::GoodsCode);
        if (++placed == kGoodsTilesPerRow) {
            tiles.append(QStringList(kGoodsTileColumns));
            placed = 0;
        }
    }
    return tiles;
}

QList<int> storeMenuGoodsRows(const QString& group, const QString& storeCode) {
    if (group == kAllGoodsGroup)
        return storeMenuRows(storeCode, [](int) { return true; });
    if (group.isEmpty() || group == kUngroupedGoodsGroup) {
        const QSet<QString> grouped(g_GroupGoodsKeys.cbegin(), g_GroupGoodsKeys.cend());
        return storeMenuRows(storeCode, [&grouped](int row) { return !grouped.contains(g_GoodsListA().keyAt(row)); });
    }
    QList<int> rows;
    for (qsizetype i = 0; i < g_GroupGoodsKeys.size(); ++i) {
        if (g_GroupGoodsGroups.value(i).mid(7) != group)
            continue;
        const qsizetype row = g_GoodsKeysA.indexOf(g_GroupGoodsKeys.at(i));
        if (row >= 0 && g_GoodsListA().text(int(row), G::StCode) == storeCode &&
            g_GoodsListA().text(int(row), G::MenuYn) == QLatin1String("Y"))
            rows.append(int(row));
    }
    return rows;
}

QList<int> storeGoodsFilterRows(int consonantRange, const QString& storeCode) {
    return storeMenuRows(storeCode, [consonantRange](int row) {
        QChar initial;
        return GetInitialConsonant(g_GoodsListA().text(row, G::GoodsName), initial) &&
               consonantInRange(initial, consonantRange);
    });
}

QList<int> storeGoodsByKindRows(const QString& kindCode, const QString& detailCode, const QString& storeCode) {
    if (storeCode.isEmpty())
        return {};
    if (kindCode == kAllGoodsCode && detailCode == kAllGoodsCode)
        return storeMenuRows(storeCode, [](int) { return true; });
    const QByteArray kind = kindCode.toUtf8();
    const QByteArray detail = detailCode.toUtf8();
    return storeMenuRows(storeCode, [&kind, &detail](int row) {
        return g_GoodsListA().textBytes(row, G::KindCode) == std::string_view(kind.constData(), kind.size()) &&
               g_GoodsListA().textBytes(row, G::DetailKindCode) == std::string_view(detail.constData(), detail.size());
    });
}

QList<GoodsMenuEntry> goodsMenuPanels() {
    QList<GoodsMenuEntry> panels{{kAllGoodsGroup, kAllGoodsCode}};
    for (const TGoodsKind& kind : g_GoodsKindList) {
        if (kind.Code.isEmpty() || kind.Code == QLatin1String("00") || kind.Code == QLatin1String("01") ||
            g_MenuNoList.contains(kind.Name))
            continue;
        if (!g_MenuOkList.contains(kind.Name))
            g_MenuOkList.append(kind.Name);
        panels.append({kind.Name, kind.Code});
    }
    return panels;
}

QList<std::pair<int, GoodsMenuEntry>> goodsMenuItems(const QStringList& panelCodes) {
    QList<std::pair<int, GoodsMenuEntry>> items;
    if (panelCodes.isEmpty())
        return items;
    items.append({0, {kAllGoodsGroup, kAllGoodsCode}});
    for (const TGoodsDetailKind& detail : g_GoodsDetailKindList) {
        const qsizetype panel = detail.KindCode.isEmpty() ? -1 : panelCodes.indexOf(detail.KindCode);
        if (panel >= 0)
            items.append({int(panel), {detail.Name, detail.Code}});
    }
    return items;
}
