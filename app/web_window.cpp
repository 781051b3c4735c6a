#include "app/web_window.h"

#include "core/ui/window_registry.h"
#include "core/session/message_box.h"
#include "app/tfrm_main.h"
#include "core/files/messenger.h"
#include "core/ui/tfrm_web.h"
#include "core/session/user_info.h"
#include "core/files/web_login.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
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

// The web window is a window of its own, owned by the main window and laid over its MDI area
// where an MDI child would stand. A browser inside the main window would make Qt compose the
// whole main window through OpenGL from then on (on a display without a GPU, in software, at
// every repaint of the board), and switching the main window over to that once hides it while
// its screen window is made again.
QWidget* createWebWindow() {
    QWidget* window = createFeatureWindow(kWebClassName, frm_Main);
    if (!window)
        throw std::runtime_error("Tfrm_WEB cannot be created");
    if (frm_Main && frm_Main->mdiArea) {
        const QMdiArea* area = frm_Main->mdiArea;
        window->setGeometry(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
    }
    return window;
}

void bringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void btnMainNoticeClick() {
    hideOrderBoardButtons();
    try {
        QWidget* window = frm_WEB;
        if (!window)
            window = createWebWindow();
        bringForward(window);
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]:") + QString::fromUtf8(e.what()),
                       kCategory);
    }
    proc_WebLogin();
}

void proc_WebLogin() {
    try {
        if (!frm_WEB)
            createWebWindow();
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

