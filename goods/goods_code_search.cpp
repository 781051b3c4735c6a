/*
 * Builds the goods-code search request and turns its reply rows into picker rows, looking up the
 * kind and detail names by code. A pick travels through the picker as a list of eight texts, made
 * by cells and read back by fromCells.
 */
#include "goods/goods_code_search.h"

#include "goods/goods_kinds.h"

QStringList GoodsPick::cells() const {
    return {goodsNo, name, kindName, detailName, barcode, essential, kindCode, detailCode};
}

GoodsPick GoodsPick::fromCells(const QStringList& c) {
    // The positions must match those in cells(). value() gives an empty text for a missing column,
    // so a short list is accepted.
    return {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6), c.value(7)};
}

ProcCall goodsCodeSearchCall(const QString& text) {
    ProcCall call(QStringLiteral("SP_CSC_0334_GET_GOODS_CODE"));
    call.set(u"searchText", text.trimmed());
    call.pageSize(500).timeout(20000).dump(QStringLiteral("goods_name_search")).refusalPrefix(QString());
    return call;
}

GoodsPick goodsPickOf(const WireRow& row) {
    GoodsPick pick;
    pick.goodsNo = row[u"goodsNo"];
    pick.name = row[u"goodsName"];
    const QString kindCode = row[u"kindCode"];
    pick.kindName = goodsKindNameOf(kindCode);
    // A code without a known name is dropped, so the pick holds both or neither.
    if (!pick.kindName.isEmpty())
        pick.kindCode = kindCode;
    const QString detailCode = row[u"detailCode"];
    pick.detailName = goodsDetailNameOf(detailCode);
    if (!pick.detailName.isEmpty())
        pick.detailCode = detailCode;
    pick.barcode = row[u"barcode"];
    const QString essential = row[u"essentialYn"];
    if (essential == QLatin1String("Y"))
        pick.essential = kEssentialGoods;
    else if (essential == QLatin1String("N"))
        pick.essential = kOrdinaryGoods;
    return pick;
}

GoodsPick notInSearchPick() {
    GoodsPick pick;
    pick.goodsNo = QStringLiteral("0");
    pick.name = kNotInSearch;
    return pick;
}
