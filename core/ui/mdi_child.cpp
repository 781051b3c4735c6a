#include "core/ui/mdi_child.h"

#include "core/session/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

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

// Ctrl+Tab switches the area's children; the area activates the child the desk chose when Ctrl
// is let go. Activating it restores the maximised child it leaves, which hides that child for a
// moment, and a hidden child hands the keys on to its next control (a button, the next field):
// the child would come back with them there, one field on, and that control's entry ran (it
// may speak). So the control that had the keys when the switch began is remembered for its
// child, no other control of it is entered while the switch ends, and the control has the keys
// back when its child is brought back by the keys; a child brought back by a click keeps the
// control clicked.
class KeysStayThroughSwitch : public QObject {
public:
    explicit KeysStayThroughSwitch(QMdiArea* area) : QObject(area), area_(area) {
        qApp->installEventFilter(this);
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (!switching_)
                take(sub);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn && ending_ && watched->isWidgetType())
            return passedOn(static_cast<QWidget*>(watched));
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (type != QEvent::KeyRelease && tab && (key->modifiers() & Qt::ControlModifier) && !switching_ &&
            watched->isWidgetType() && area_->isAncestorOf(static_cast<QWidget*>(watched)))
            beginSwitch();
        else if (type == QEvent::KeyRelease && key->key() == Qt::Key_Control && switching_)
            leaveForSwitch();
        return false;
    }

private:
    void beginSwitch() {
        switching_ = true;
        QMdiSubWindow* active = area_->activeSubWindow();
        QWidget* focus = QApplication::focusWidget();
        if (active && focus && active->isAncestorOf(focus)) {
            take(active);
            left_.append({active, focus});
        }
    }
    // The area activates the chosen child on this release. Until the keys have found their
    // control again, a control that only has them handed on (by the short hide, or as the one
    // its child kept) is not entered: its entry could speak, and a message box in the middle of
    // the switch would keep the switch from ending.
    void leaveForSwitch() {
        ending_ = true;
        QTimer::singleShot(0, this, [this] { endSwitch(); });
    }
    bool passedOn(const QWidget* control) const {
        for (const Left& left : left_)
            if (left.child && left.child->isAncestorOf(control))
                return left.control != control;
        return false;
    }
    QPointer<QWidget> take(const QMdiSubWindow* child) {
        QPointer<QWidget> control;
        for (qsizetype i = left_.size() - 1; i >= 0; --i)
            if (!left_.at(i).child || left_.at(i).child == child) {
                if (left_.at(i).child)
                    control = left_.at(i).control;
                left_.removeAt(i);
            }
        return control;
    }
    void endSwitch() {
        switching_ = false;
        ending_ = false;
        QMdiSubWindow* active = area_->activeSubWindow();
        const QPointer<QWidget> control = active ? take(active) : QPointer<QWidget>();
        if (control && active->isAncestorOf(control) && control->isVisible() && control->isEnabled() &&
            !control->hasFocus())
            control->setFocus(Qt::OtherFocusReason);
    }

    QMdiArea* area_;
    // A child and the control that had the keys in it when the desk switched away from it.
    struct Left {
        QPointer<QMdiSubWindow> child;
        QPointer<QWidget> control;
    };
    QList<Left> left_;
    bool switching_ = false;
    bool ending_ = false; // from the Ctrl release to the keys' return
};

} // namespace

void keepKeysThroughSwitches(QMdiArea* area) { new KeysStayThroughSwitch(area); }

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
