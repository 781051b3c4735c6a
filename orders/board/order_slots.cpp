#include "orders/board/order_slots.h"

#include "orders/board/tfrm_jon03.h"

int createOrderSlots(int first, int last) { return frm_JON03 ? frm_JON03->orderTabs().createOrderSlots(first, last) : 0; }
