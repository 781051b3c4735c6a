/*
 * Moves and places windows. Dragging works through an event filter on the handle widget, which
 * remembers between press and release where the window was grabbed; the placing functions work
 * once per call, from the window's size at that moment.
 */
#include "core/ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>

#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Lives as long as the handle widget that owns it; the window may go earlier, which is why each
// use checks window_ first.
class WindowDrag : public QObject {
public:
    WindowDrag(QWidget* handle, QWidget* window) : QObject(handle), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton || !window_)
                return false;
            // Only a top-level window can be handed to the window system, and it has no handle
            // until its native window is created.
            QWindow* handle = window_->isWindow() ? window_->windowHandle() : nullptr;
            // Set afresh at each left press, so a release that never arrived here does not spoil
            // the next drag.
            systemMove_ = handle && handle->startSystemMove();
            // The grab is measured from the frame's corner because move() places that corner.
            // Pressed at (500,300) with the corner at (400,280), the offset is (100,20); the mouse
            // at (520,310) then moves the window to (420,290).
            grabOffset_ = placeOf(e) - window_->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (systemMove_ || !(e->buttons() & Qt::LeftButton) || !window_)
                return false;
            window_->move(placeOf(e) - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            systemMove_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    // The mouse where the window's position is counted: on the screen, or in the parent
    // of a panel that moves inside its window.
    QPoint placeOf(const QMouseEvent* e) const {
        const QPoint global = e->globalPosition().toPoint();
        QWidget* parent = window_->isWindow() ? nullptr : window_->parentWidget();
        return parent ? parent->mapFromGlobal(global) : global;
    }

    QPointer<QWidget> window_;
    QPoint grabOffset_;
    bool systemMove_ = false;
};

} // namespace

void installWindowDrag(QWidget* handle, QWidget* window) {
    handle->installEventFilter(new WindowDrag(handle, window));
}

void centreOnScreen(QWidget* window) {
    // The available area leaves out task bars and the like. The size must be set beforehand; with
    // no screen the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void centreOnOwner(QWidget* window) {
    // The parent may be a control deep inside a window, so its top-level window is taken.
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner) {
        centreOnScreen(window);
        return;
    }
    window->move(owner->frameGeometry().center() - window->rect().center());
}

void moveFrameTo(QWidget* window, QPoint outerCorner, const QWidget* framedAlike) {
    // How far the client area lies inside the frame, (8,31) for instance; zero while there is no
    // frame.
    const auto inset = [](const QWidget* w) { return w->geometry().topLeft() - w->frameGeometry().topLeft(); };
    QPoint offset = inset(window);
    if (offset.isNull() && framedAlike)
        offset = inset(framedAlike->window());
    // setGeometry places the client area, so the inset is added: corner (100,100) with inset
    // (8,31) puts the client at (108,131) and the frame at (100,100).
    window->setGeometry(QRect(outerCorner + offset, window->size()));
}
