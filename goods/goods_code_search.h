#pragma once
// The goods-code search of the goods editor: the goods master asked by barcode or by name,
// and the picker's rows made of the reply.
#include "core/link/request.h"

#include <QList>
#include <QString>

// The picker's row that keeps the typed name for a goods new to the master list.
inline const QString kNotInSearch = QStringLiteral("검색에 없음");
inline const QString kEssentialGoods = QStringLiteral("필수상품");
inline const QString kOrdinaryGoods = QStringLiteral("일반상품");

struct GoodsPick {
    QString goodsNo;
    QString name;
    QString kindName;
    QString detailName;
    QString barcode;
    QString essential;   // "필수상품", "일반상품" or ""
    QString kindCode;
    QString detailCode;

    bool notInSearch() const { return name == kNotInSearch; }
    // The picker's columns in order, the two hidden codes last.
    QStringList cells() const;
    static GoodsPick fromCells(const QStringList& cells);
};

ProcCall goodsCodeSearchCall(const QString& text);

// The reply row's goods; kind and detail left empty when their codes are not in the tables.
GoodsPick goodsPickOf(const WireRow& row);
// The last row of a list that found goods: goods number "0" for what was typed.
GoodsPick notInSearchPick();
