#include "orders/board/settings_board.h"

#include "orders/board/tfrm_jon03.h"
#include "platform/sound_player.h"

void SettingsBoardLink::rebuildGoodsMenu() {
    board_.storePanels().proc_GoodsMenuPanels();
    board_.storePanels().proc_GoodsMenuItems();
}

void SettingsBoardLink::playSample(const QString& file) {
    // A sample that cannot play is not worth a message: the user hears nothing and tries another.
    board_.MediaPlayer1->play(file);
}
