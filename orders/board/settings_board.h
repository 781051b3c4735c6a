#pragma once
// The board as the host of what the settings window asks of it: the goods menu built again
// and a sample sound on the board's player. Registered while the board lives.
#include "core/session/hosts.h"
#include "core/ui/settings_board_host.h"

class Tfrm_JON03;

class SettingsBoardLink : public SettingsBoardHost {
public:
    explicit SettingsBoardLink(Tfrm_JON03& board) : board_(board) {}

    void rebuildGoodsMenu() override;
    void playSample(const QString& file) override;

private:
    Tfrm_JON03& board_;
    HostRegistration<SettingsBoardHost> registration_{this};
};
