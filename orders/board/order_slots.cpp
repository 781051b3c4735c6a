#include "orders/board/order_slots.h"

#include "core/session/object_tag.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"

#include <algorithm>

int g_CurOrderWin = -1;
std::array<int, kOrderSlotCount> g_PopupShown{};

int createOrderSlots(int first, int last) {
    if (!frm_JON03)
        return 0;
    int created = 0;
    for (int slot = std::max(first, 0); slot <= std::min(last, kOrderSlotCount - 1); ++slot) {
        auto& window = frm_JON03->orderTabs().OrderWin[size_t(slot)];
        auto& popup = frm_JON03->orderTabs().CustPopup[size_t(slot)];
        if (!window) {
            window = new TfrmJON01(frm_JON03);
            window->setWindowTitle(QString());
            setTag(window, slot);
            ++created;
        }
        if (!popup) {
            popup = new TfrmJON011(frm_JON03);
            popup->setWindowTitle(QString());
            setTag(popup, slot);
            g_PopupShown[size_t(slot)] = 0;
        }
        window->customerPopup = popup;
        window->orderSlot = OrderSlot(frm_JON03->orderTabs().OrderMod[size_t(slot)], frm_JON03->orderTabs().OkDongSel[size_t(slot)]);
    }
    return created;
}
