#pragma once
// The goods-kind and detail-kind choices of the goods editor and its picker, read from the
// code lists "A2" (g_GoodsKindList) and "A3" (g_GoodsDetailKindList).
#include <QString>
#include <QStringList>

// The kind names in table order, empty names left out; the combo's index is the table index.
QStringList goodsKindNames();
// The table index of a kind code among the 100 kinds; -1 when it is not there.
int goodsKindIndex(const QString& code);
// The code at a table index; "" outside the table.
QString goodsKindCodeAt(int index);
QString goodsKindNameOf(const QString& code);

// The names of the detail kinds whose parent is the kind, in table order.
QStringList goodsDetailNames(const QString& kindCode);
// A detail name can stand under several kinds: the code is the one under the kind given.
QString goodsDetailCode(const QString& kindCode, const QString& detailName);
QString goodsDetailNameOf(const QString& detailCode);
