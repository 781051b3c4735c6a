#pragma once
// The fifteen order-window slots of the board: each holds an order window and its
// customer popup for the whole run; a slot is free while its window's caption is empty.
#include "core/session/hosts.h"

constexpr int kOrderSlotCount = 15;

// Makes the slots from first to last available on the board, those that are not yet, and
// marks their popups as not shown; a slot's window and popup are built at its first use, owned
// by the board and with an empty caption. Returns how many slots were made available; nothing
// happens while the board does not exist.
int createOrderSlots(int first, int last);

// The slots of a group of the start-up: the download window's 2 and 3, the login's 4 and 5,
// the region loader's 6 to 14.
struct OrderSlotRange {
    int first;
    int last;
};
OrderSlotRange slotsOf(OrderSlotGroup group);
