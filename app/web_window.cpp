#include "app/web_window.h"

#include "core/ui/feature_windows.h"
#include "app/main_hooks.h"
#include "core/session/message_box.h"
#include "app/message_poll.h"
#include "core/files/messenger.h"
#include "core/ui/tfrm_web.h"
#include "core/session/user_info.h"
#include "core/files/web_login.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>

namespace {

const QString kCategory = QStringLiteral("QMLXI");
const QString kWebClassName = QStringLiteral("Tfrm_WEB");

// The main window, when one is up: the web window is its MDI child.
QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frm_Main") ||
            qstrcmp(widget->metaObject()->className(), "Tfrm_Main") == 0)
            return widget;
    return nullptr;
}

QMdiArea* mainMdiArea() {
    QWidget* main = mainWindow();
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

// The board toolbar's buttons give the width back to the web window.
void hideOrderBoardButtons() {
    if (QWidget* main = mainWindow())
        QMetaObject::invokeMethod(main, "proc_OrderBoardButtons", Qt::DirectConnection, Q_ARG(bool, false));
}

void resetCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QMdiSubWindow* openWebSubWindow(QMdiArea* area) {
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (isFeatureWindow(kWebClassName, sub->widget()))
            return sub;
    return nullptr;
}

// Creates the web window with its Tag, in the main window's MDI area when there is one.
QWidget* createWebWindow() {
    QMdiArea* area = mainMdiArea();
    QWidget* window = createFeatureWindow(kWebClassName, area ? area->window() : nullptr);
    if (!window)
        throw std::runtime_error("Tfrm_WEB cannot be created");
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(window->windowTitle());
    }
    return window;
}

// The window to show: its MDI frame when it has one.
QWidget* shownPart(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

void bringForward(QWidget* window) {
    QWidget* shown = shownPart(window);
    shown->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown))
        sub->mdiArea()->setActiveSubWindow(sub);
    shown->raise();
    shown->activateWindow();
}

} // namespace

void btnMainNoticeClick() {
    hideOrderBoardButtons();
    try {
        QWidget* window = nullptr;
        if (QMdiArea* area = mainMdiArea()) {
            if (QMdiSubWindow* sub = openWebSubWindow(area))
                window = sub->widget();
        } else {
            window = frm_WEB;
        }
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

void installMessenger() {
    g_MainHooks.messengerStart = proc_MessengerStart;
    g_MainHooks.noticeClick = btnMainNoticeClick;
    g_MainHooks.webLogin = proc_WebLogin;
    g_MainRoutineHooks.messengerClose = [] { proc_MessengerClose(); };
}
