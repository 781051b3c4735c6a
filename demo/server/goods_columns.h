#pragma once
// Columns 0 to 22 of a goods row as the client's goods tables read them, over goods g joined
// to its store s: the start-up download and the change list send the same row.
#include "core/wire/proc_schema.h"

#include <QString>
#include <QStringList>

inline QStringList goodsRowColumnList() {
    return {QStringLiteral("s.br_code"), QStringLiteral("g.st_code"), QStringLiteral("g.goods_code"),
            QStringLiteral("g.price"), QStringLiteral("g.sell_yn"), QStringLiteral("g.barcode"),
            QStringLiteral("s.hd_code"), QStringLiteral("g.kind_code"), QStringLiteral("g.detail_code"),
            QStringLiteral("g.name"), QStringLiteral("g.unit"), QStringLiteral("g.origin"),
            QStringLiteral("g.search_yn"), QStringLiteral("s.name"), QStringLiteral("g.description"),
            QStringLiteral("g.category"), QStringLiteral("g.stock"), QStringLiteral("g.sort_weight"),
            QStringLiteral("g.image"), QStringLiteral("g.price2"), QStringLiteral("g.list_a_yn"),
            QStringLiteral("g.tax_yn"), QStringLiteral("g.menu_yn")};
}

inline QString goodsRowColumns() { return goodsRowColumnList().join(QStringLiteral(", ")); }

// The same columns, each named as the reply of the procedure names it ("g.price AS price"); a
// schema of another width names none (WireNameError).
inline QString goodsRowColumns(const ProcSchema& reply) {
    const QStringList columns = goodsRowColumnList();
    if (reply.columns.size() != columns.size())
        throw WireNameError(reply.proc.toStdString() + " does not reply with a goods row");
    QStringList named;
    for (qsizetype i = 0; i < columns.size(); ++i)
        named.append(columns.at(i) + QStringLiteral(" AS ") + reply.columns.at(i));
    return named.join(QStringLiteral(", "));
}
