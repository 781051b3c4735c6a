/*
 * Looks up goods kinds and their detail kinds in the two global code lists. Searches for a single
 * entry scan from the front and return the first match; a miss gives -1 or an empty text.
 */
#include "goods/goods_kinds.h"

#include "core/session/code_lists.h"

QStringList goodsKindNames() {
    QStringList names;
    for (const TGoodsKind& kind : g_GoodsKindList)
        if (!kind.Name.isEmpty())
            names.append(kind.Name);
    return names;
}

int goodsKindIndex(const QString& code) {
    // Without this check an empty code would match the first table slot whose code is empty.
    if (code.isEmpty())
        return -1;
    for (int i = 0; i < kGoodsKindCount; ++i)
        if (g_GoodsKindList[size_t(i)].Code == code)
            return i;
    return -1;
}

QString goodsKindCodeAt(int index) {
    // The range check lets a caller pass the -1 of a failed search or of a combo without a
    // selection.
    return index >= 0 && index < kGoodsKindCount ? g_GoodsKindList[size_t(index)].Code : QString();
}

QString goodsKindNameOf(const QString& code) {
    const int index = goodsKindIndex(code);
    return index < 0 ? QString() : g_GoodsKindList[size_t(index)].Name;
}

QStringList goodsDetailNames(const QString& kindCode) {
    QStringList names;
    if (kindCode.isEmpty())
        return names;
    for (const TGoodsDetailKind& detail : g_GoodsDetailKindList)
        if (detail.KindCode == kindCode)
            names.append(detail.Name);
    return names;
}

QString goodsDetailCode(const QString& kindCode, const QString& detailName) {
    for (const TGoodsDetailKind& detail : g_GoodsDetailKindList)
        if (detail.KindCode == kindCode && detail.Name == detailName)
            return detail.Code;
    return {};
}

QString goodsDetailNameOf(const QString& detailCode) {
    if (detailCode.isEmpty())
        return {};
    // The parent kind is not compared here, so if two kinds shared a detail code, the first in
    // table order would give the name.
    for (const TGoodsDetailKind& detail : g_GoodsDetailKindList)
        if (detail.Code == detailCode)
            return detail.Name;
    return {};
}
