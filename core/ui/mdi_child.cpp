#include "core/ui/mdi_child.h"

#include "core/session/session.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

namespace {

// Until the program closes, a close of the sub-window puts it aside instead: closing it would
// run the window's end (its order tabs closed, its refresh stopped) in the middle of the run.
class PutAsideOnClose : public QObject {
public:
    explicit PutAsideOnClose(QMdiSubWindow* sub) : QObject(sub) {
        connect(&session(), &Session::programClosing, this, [this] { ending_ = true; });
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || ending_)
            return false;
        event->ignore();
        static_cast<QMdiSubWindow*>(watched)->showMinimized();
        return true;
    }

private:
    bool ending_ = false;
};

QMdiSubWindow* subWindowOf(QMdiArea* area, QWidget* window) {
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() == window)
            return sub;
    return nullptr;
}

const QKeySequence kCloseChildKey(Qt::CTRL | Qt::Key_F4);

} // namespace

void closeSubWindowBy(QMdiSubWindow* sub, const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, sub);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, sub, &QWidget::close);
}

QMdiSubWindow* mdiChildOf(QMdiArea* area, QWidget* window) {
    if (QMdiSubWindow* sub = subWindowOf(area, window))
        return sub;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    closeSubWindowBy(sub, kCloseChildKey);
    window->show();
    return sub;
}

QMdiSubWindow* lastingMdiChildOf(QMdiArea* area, QWidget* window) {
    if (QMdiSubWindow* sub = subWindowOf(area, window))
        return sub;
    // Not freed on close: the window belongs to its owner, not to the sub-window.
    auto* sub = new QMdiSubWindow;
    sub->setWidget(window);
    area->addSubWindow(sub);
    sub->setWindowTitle(window->windowTitle());
    new PutAsideOnClose(sub);
    return sub;
}

void showMdiChild(QMdiArea* area, QWidget* window) {
    if (!area) {
        window->show();
        window->raise();
        return;
    }
    QMdiSubWindow* sub = mdiChildOf(area, window);
    sub->show();
    area->setActiveSubWindow(sub);
    sub->raise();
}

void bringWindowForward(QWidget* window) {
    window->show();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (sub && sub->isMinimized())
        sub->showNormal();
    showMdiChild(sub ? sub->mdiArea() : nullptr, window);
    QWidget* frame = window->window();
    if (frame->isMinimized())
        frame->showNormal();
    frame->activateWindow();
}
