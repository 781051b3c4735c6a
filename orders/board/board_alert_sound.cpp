// The alert sounds after each refresh of the board.
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"

#include "core/settings/startup_settings.h"
#include "core/ui/widget_routines.h"
#include "orders/board/tfrm_prt.h"
#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopedValueRollback>

void Tfrm_JON03::proc_AlertSound() {
    // The pause lets other events run; the board's own timers must not start a refresh
    // inside this one.
    const QScopedValueRollback<bool> playing(refresh_->alertSoundsPlaying, true);
    for (size_t kind = 0; kind < boardState.soundFlags.size(); ++kind) {
        const QString& file = g_StartupSettings.alarmSounds[kind];
        if (!boardState.soundFlags[kind] || !QFileInfo::exists(file))
            continue;
        QCoreApplication::processEvents();
        if (!MediaPlayer1->play(file))
            continue;
        if (alertSoundPauseMs > 0)
            pumpEventsFor(alertSoundPauseMs);
        if (!frm_PRT || !frm_PRT->isVisible())
            boardState.soundFlags[kind] = false;
    }
}
