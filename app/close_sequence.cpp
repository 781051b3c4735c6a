/*
 * Takes the program down in two stages: FormCloseQuery runs the closing steps and answers whether
 * the main window may close, and FormClose ends the program. closeSteps asks and logs out while
 * the user is logged in, then stops the messenger and caller ID, signals the closing, frees the
 * shared lists and closes the windows. g_closed is set before the message timer stops and the link
 * is freed, and closeSequenceRan reports it.
 */
#include "app/close_sequence.h"

#include "app/tfrm_main.h"
#include "core/files/messenger.h"
#include "core/link/server_link.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/program_end.h"
#include "core/session/server_session.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/ui/tfrm_flash.h"
#include "core/ui/window_registry.h"

#include <QMdiArea>
#include <QTimer>
#include <exception>

namespace {

const QString kCloseQuestion = QStringLiteral("벨모르를 종료하시겠습니까?");
const QString kLogoutFailed = QStringLiteral("로그아웃 실패 하였습니다.\r\n인터넷 연결 상태를 확인 하세요!");
bool g_closed = false; // the close sequence has freed the link: no poll runs any more

void closeStandingWindows() {
    if (frm_Main)
        frm_Main->mdiArea->closeAllSubWindows();
    closeWindowsAtShutdown();
    for (QWidget* overlay : {static_cast<QWidget*>(frmFlash), static_cast<QWidget*>(frmFlash3)})
        if (overlay)
            overlay->close();
}

// False when the user keeps the program running.
bool closeSteps() {
    if (g_UserInfo.LoginState == QLatin1String("1")) {
        // 0 is the consent; another answer returns before any step has run, so the program goes on
        // as it was.
        if (ShowMessageBox(kCloseQuestion, kBoxQuestion) != 0)
            return false;
        emit session().loggingOut();
        proc_LogoutWithNotice();
        // Logged out, the server refuses every request: whatever the closing windows would still
        // send could only raise boxes about that refusal.
        g_MessageEnabled = false;
    }
    proc_MessengerClose();
    if (CallerIdHost* callerId = host<CallerIdHost>())
        callerId->stop();
    emit session().programClosing();
    if (frm_Main)
        frm_Main->freeSharedLists();
    closeStandingWindows();
    g_closed = true;
    if (frm_Main)
        frm_Main->tmrMsg->stop();
    if (dm)
        dm->DataModuleDestroy();
    return true;
}

} // namespace

bool closeSequenceRan() { return g_closed; }
void resetCloseState() { g_closed = false; }

bool proc_LogoutWithNotice() {
    if (!proc_Logout())
        ShowMessageBox(kLogoutFailed, kBoxInfo);
    // A failed logout is told but does not hold up the closing.
    return true;
}

bool proc_FormCloseInitial() {
    try {
        return closeSteps();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[proc_FormCloseInitial]Error:") +
                           QString::fromLocal8Bit(e.what()),
                       kBoxInfo);
    }
    // Reached after an exception: the steps left are skipped, yet the window may close.
    return true;
}

bool FormCloseQuery() {
    return proc_FormCloseInitial();
}

void FormClose() {
    if (frm_Main)
        frm_Main->setAttribute(Qt::WA_DeleteOnClose);
    EndProgram();
}

