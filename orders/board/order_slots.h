#pragma once
// The fifteen order-window slots of the board: each holds an order window and its
// customer popup for the whole run; a slot is free while its window's caption is empty.
#include <array>

constexpr int kOrderSlotCount = 15;

extern int g_CurOrderWin;                             // the slot of the selected tab
extern std::array<int, kOrderSlotCount> g_PopupShown; // 1 while the slot's popup counts as shown

// Creates, owned by the board and with an empty caption, the order window and the customer
// popup of each slot from first to last that is still empty on the board, and marks each
// popup created as not shown. Slots that hold a window already are left alone. Returns how
// many windows were created; nothing is created while the board does not exist.
int createOrderSlots(int first, int last);
