#include "goods/goods_code_search.h"

#include "goods/goods_kinds.h"

namespace {
// Reply columns; column 4 is not read.
enum Column { GoodsNo = 0, Barcode = 1, KindCode = 2, DetailCode = 3, Essential = 5, Name = 6 };
} // namespace

QStringList GoodsPick::cells() const {
    return {goodsNo, name, kindName, detailName, barcode, essential, kindCode, detailCode};
}

GoodsPick GoodsPick::fromCells(const QStringList& c) {
    return {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6), c.value(7)};
}

ProcCall goodsCodeSearchCall(const QString& text) {
    ProcCall call(QStringLiteral("SP_CSC_0334_GET_GOODS_CODE"), 5);
    call.add(text.trimmed());
    call.pageSize(500).timeout(20000).dump(QStringLiteral("goods_name_search")).refusalPrefix(QString());
    return call;
}

GoodsPick goodsPickOf(const Row& row) {
    GoodsPick pick;
    pick.goodsNo = row.value(GoodsNo);
    pick.name = row.value(Name);
    const QString kindCode = row.value(KindCode);
    pick.kindName = goodsKindNameOf(kindCode);
    if (!pick.kindName.isEmpty())
        pick.kindCode = kindCode;
    const QString detailCode = row.value(DetailCode);
    pick.detailName = goodsDetailNameOf(detailCode);
    if (!pick.detailName.isEmpty())
        pick.detailCode = detailCode;
    pick.barcode = row.value(Barcode);
    const QString essential = row.value(Essential);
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
