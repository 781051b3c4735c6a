/*
 * Forwards slot creation to the board's tabs and gives start-up groups separate inclusive slot
 * ranges.
 */
#include "orders/board/order_slots.h"

#include "orders/board/tfrm_jon03.h"

int createOrderSlots(int first, int last) { return frm_JON03 ? frm_JON03->orderTabs().createOrderSlots(first, last) : 0; }

OrderSlotRange slotsOf(OrderSlotGroup group) {
    switch (group) {
    case OrderSlotGroup::Download:
        return {2, 3};
    case OrderSlotGroup::Login:
        return {4, 5};
    case OrderSlotGroup::Regions:
        break;
    }
    // Slots count from 0, so with 15 the last is 14.
    return {6, kOrderSlotCount - 1};
}
