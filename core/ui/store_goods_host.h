#pragma once
// The goods the order board lists in the goods menu of the deliverable-dong window: the goods
// of the active order window's store, by initial consonant or by goods kind. The board
// registers itself; without it the goods grid keeps what it shows.
#include "core/session/hosts.h"

#include <QString>

class StoreGoodsHost {
public:
    virtual ~StoreGoodsHost() = default;

    // The store's menu goods whose name's initial lies in the consonant range (1 to 8); only
    // delivery agency (service kind 2) lists any.
    virtual void proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode) = 0;
    // The active order window's store's menu goods of a kind and detail kind ("1213" and
    // "1213": every kind).
    virtual void proc_StoreGoodsByKind(const QString& kindCode, const QString& detailCode) = 0;
};
