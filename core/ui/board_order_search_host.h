#pragma once
// What a rider's order list asks of the order board: one order looked up on it.
#include "core/session/hosts.h"

#include <QString>

class BoardOrderSearchHost {
public:
    virtual ~BoardOrderSearchHost() = default;
    // Looks the order up on the board: the "오늘" period, the search field emptied as when it
    // takes the focus, search kind 1 (order number) with the number without "-", and the search.
    virtual void searchTodayByOrderNo(const QString& orderNo) = 0;
};
