// What the settings window asks of the board.
#include "orders/board/tfrm_jon03.h"
#include "platform/sound_player.h"

void Tfrm_JON03::rebuildGoodsMenu() {
    storePanels_.proc_GoodsMenuPanels();
    storePanels_.proc_GoodsMenuItems();
}

void Tfrm_JON03::playSample(const QString& file) {
    // A sample that cannot play is not worth a message: the user hears nothing and tries another.
    MediaPlayer1->play(file);
}
