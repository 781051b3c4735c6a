/*
 * Runs the steps that follow a login once, in a fixed order and under a single try: the first
 * exception skips every later step and ends in a message box instead of reaching the caller. The
 * main window, caller ID and the board are each passed over when their pointer is null.
 */
#include "app/post_login.h"

#include "app/message_poll.h"
#include "app/tfrm_main.h"
#include "core/files/messenger.h"
#include "core/session/hosts.h"
#include "core/session/main_lists.h"
#include "core/session/message_box.h"
#include "core/session/server_session.h"
#include "core/ui/window_registry.h"
#include "core/ui/board_frame_host.h"

#include <QComboBox>
#include <QCoreApplication>
#include <exception>


void tmr_InitializationTimer() {
    try {
        if (frm_Main)
            frm_Main->pnl_Set();
        if (CallerIdHost* callerId = host<CallerIdHost>())
            callerId->autoConnect();
        if (BoardFrameHost* board = host<BoardFrameHost>())
            board->fillBranchNames(g_MainBranchNames);
        // Created only when the lookup finds none, so a window that is already registered is kept.
        if (!featureWindow(QStringLiteral("Tfrm_WOR01")))
            createFeatureWindow(QStringLiteral("Tfrm_WOR01"), frm_Main);
        // The windows made so far draw before the server is asked for its time.
        QCoreApplication::processEvents();
        // An exception here also leaves the messenger unstarted, even when g_MessengerAutoUse is
        // "y".
        ApplyServerTime(func_sysdate());
        if (g_MessengerAutoUse == QLatin1String("y"))
            proc_MessengerStart();
    } catch (const ServerTimeError& e) {
        // Caught ahead of the general handler so that the message can quote the rejected text.
        ShowMessageBox(
            QStringLiteral("frmMain[111111111tmr_InitializationTimer]:'%1' is not a valid server time")
                .arg(e.text),
            kBoxInfo);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[111111111tmr_InitializationTimer]:") +
                           QString::fromLocal8Bit(e.what()),
                       kBoxInfo);
    }
}

