#pragma once
// An order window and its customer popup in one board slot, as the board makes them: made
// together, tagged with the slot, captioned with the slot's tab, which the recording board
// shows.
#include "core/session/object_tag.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/support/recording_hosts.h"

#include <memory>

inline void makeSlotWindows(std::unique_ptr<TfrmJON01>& window, std::unique_ptr<TfrmJON011>& popup, int slot) {
    window = std::make_unique<TfrmJON01>();
    popup = std::make_unique<TfrmJON011>();
    window->customerPopup = popup.get();
    popup->orderWindow = window.get();
    setTag(window.get(), slot);
    setTag(popup.get(), slot);
}

inline void captionSlotWindows(TfrmJON01& window, TfrmJON011& popup, RecordingOrderBoard& board,
                               const QString& caption) {
    window.setWindowTitle(caption);
    window.orderSlot = board.orderSlot(tagOf(&window));
    popup.setWindowTitle(caption);
    board.tabs = QStringList{caption};
}
