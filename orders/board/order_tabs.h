#pragma once
// The board's fifteen order windows: each slot holds an order window, its customer popup,
// the order loaded into it for editing and the dong chosen for it in the store panels. The
// board creates the windows once (createOrderSlots) and keeps them for the whole run; a slot
// is free while its window's caption is empty.
#include "core/ui/order_slot.h"
#include "orders/board/order_slots.h"

#include <QPointer>
#include <QString>
#include <array>

class TfrmJON01;
class TfrmJON011;

class OrderTabs {
public:
    std::array<QPointer<TfrmJON01>, kOrderSlotCount> OrderWin;
    std::array<QPointer<TfrmJON011>, kOrderSlotCount> CustPopup;
    std::array<TORDER_MOD, kOrderSlotCount> OrderMod;
    std::array<QString, kOrderSlotCount> OkDongSel;

    // The first slot whose window's caption is empty; -1 when all fifteen are open.
    int freeSlot() const;
    // The slot whose window has that caption; -1 when none has.
    int slotOfCaption(const QString& caption) const;
    // The tab caption of a window opened in the slot: "수정" for an edit, "신규-<slot>" for a
    // new order or "추가접수", "C<slot>-<number>" for a call.
    static QString slotCaption(int slot, const QString& state);
    // The program's end: every order window and popup closes.
    void closeAll();
};
