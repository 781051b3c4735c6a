#include "app/web_window.h"

#include "core/ui/window_registry.h"
#include "core/session/message_box.h"
#include "app/tfrm_main.h"
#include "core/files/messenger.h"
#include "core/ui/tfrm_web.h"
#include "core/session/user_info.h"
#include "core/files/web_login.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <exception>

namespace {

const QString kCategory = kBoxInfo;
const QString kWebClassName = QStringLiteral("Tfrm_WEB");

// The main window's MDI area, when the main window is up: the web window is its MDI child.
QMdiArea* mainMdiArea() { return frm_Main ? frm_Main->mdiArea : nullptr; }

// The board toolbar's buttons give the width back to the web window.
void hideOrderBoardButtons() {
    if (frm_Main)
        frm_Main->proc_OrderBoardButtons(false);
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

// Waits for the first exposure of a screen window: its widgets are drawn while the exposure is
// handled, so the step posted then runs after the drawing.
class FirstExposure : public QObject {
public:
    FirstExposure(QWidget* window, void (*step)()) : QObject(window->windowHandle()), window_(window), step_(step) {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (window_)
                QTimer::singleShot(0, window_.data(), step_);
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    void (*step_)();
};

} // namespace

void runOnceDrawn(QWidget* window, void (*step)()) {
    if (!window || !window->windowHandle() || window->windowHandle()->isExposed()) {
        step();
        return;
    }
    new FirstExposure(window, step);
}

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

