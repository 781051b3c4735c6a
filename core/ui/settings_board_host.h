#pragma once
// What the settings window asks of the order board: the goods menu built again from the menu
// lists just saved, and a sound file tried on the board's media player. The board registers
// itself; without it nothing happens.
#include <QString>

class SettingsBoardHost {
public:
    virtual ~SettingsBoardHost() = default;
    virtual void rebuildGoodsMenu() = 0;                  // proc_GoodsMenuPanels, proc_GoodsMenuItems
    virtual void playSample(const QString& file) = 0;     // MediaPlayer1, every failure ignored
};
