#include "app/web_window.h"

#include "app/tfrm_main.h"
#include "core/files/web_login.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/board_frame_host.h"
#include "core/ui/mdi_child.h"
#include "core/ui/tfrm_web.h"
#include "core/ui/window_registry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>

namespace {

const QString kCategory = kBoxInfo;
const QString kWebClassName = QStringLiteral("Tfrm_WEB");

// The board toolbar's buttons give the width back to the web window.
void hideOrderBoardButtons() {
    if (frm_Main)
        frm_Main->proc_OrderBoardButtons(false);
}

void resetCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The web window is an MDI child of the main window, maximised in its area as the toolbar's
// other windows are; without a main window (a window opening the pages on its own) it is a
// window of its own. The main window's screen window is made for the browser's drawing from
// its first showing (Tfrm_Main), so the browser's arrival does not make it again.
// The web login alone makes it without showing it.
QWidget* createWebWindow(bool shown) {
    QMdiArea* area = frm_Main ? frm_Main->mdiArea : nullptr;
    QWidget* window = createFeatureWindow(kWebClassName, frm_Main);
    if (!window)
        throw std::runtime_error("Tfrm_WEB cannot be created");
    if (!area)
        return window;
    QMdiSubWindow* before = area->activeSubWindow();
    const bool beforeMaximised = before && before->isMaximized();
    QMdiSubWindow* sub = mdiChildOf(area, window);
    if (shown) {
        sub->showMaximized();
        return window;
    }
    // Made behind the window the user has in front, which stays there as it was.
    sub->hide();
    if (before) {
        area->setActiveSubWindow(before);
        if (beforeMaximised)
            before->showMaximized();
    }
    return window;
}

} // namespace

void btnMainNoticeClick() {
    hideOrderBoardButtons();
    try {
        QWidget* window = frm_WEB;
        if (!window)
            window = createWebWindow(true);
        bringWindowForward(window);
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]:") + QString::fromUtf8(e.what()),
                       kCategory);
    }
    proc_WebLogin();
}

void startNoticePage() {
    BoardFrameHost* board = host<BoardFrameHost>();
    if (board && board->hasOpenOrderTab())
        proc_WebLogin();
    else
        btnMainNoticeClick();
}

void proc_WebLogin() {
    try {
        if (!frm_WEB)
            createWebWindow(false);
        // The body holds the password: it goes to the browser only, never to a log.
        frm_WEB->postForm(WebLoginUrl(), WebLoginBody(g_UserInfo.UserId, g_UserInfo.Password),
                          kWebLoginContentType);
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]Error: ") +
                           QString::fromUtf8(e.what()),
                       kCategory);
    }
}
