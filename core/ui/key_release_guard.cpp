/*
 * Swallows the release of a key whose last press went to another widget that still exists, as when
 * the press moved the focus. One filter on the application notes the widget of each press by key;
 * the release takes that note out and compares. A release with no press noted goes through.
 */
#include "core/ui/key_release_guard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class KeyReleaseGuard : public QObject {
public:
    explicit KeyReleaseGuard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // ShortcutOverride counts as a press because a key that a shortcut takes brings no
        // KeyPress after it.
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!widget || key == 0 || key == Qt::Key_unknown)
            return false;
        if (type == QEvent::KeyRelease)
            return released(widget, key, event);
        pressed(widget, key, event);
        return false;
    }

private:
    // One delivery of an event, to tell its passing up to the parents from a new event.
    struct Delivery {
        const QEvent* event = nullptr;
        QPointer<QWidget> widget;
        // Qt offers an ignored key event to the parents in turn as the same object. The address
        // alone would not tell, since a later event can reuse it, so the widget must also be an
        // ancestor of the first.
        bool passesUp(const QEvent* e, const QWidget* w) const {
            return e == event && widget && w != widget && w->isAncestorOf(widget);
        }
    };

    void pressed(QWidget* widget, int key, const QEvent* event) {
        // Noting the parent here would lose the release: a press ignored by a field would end up
        // noted for its form, and the field's own release would then be swallowed.
        if (press_.passesUp(event, widget))
            return;
        press_ = {event, widget};
        release_ = {};
        pressedIn_.insert(key, widget);
    }

    bool released(QWidget* widget, int key, const QEvent* event) {
        if (release_.passesUp(event, widget))
            return false;
        press_ = {};
        release_ = {};
        const auto at = pressedIn_.constFind(key);
        if (at != pressedIn_.cend()) {
            const QPointer<QWidget> pressedIn = *at;
            pressedIn_.erase(at);
            if (pressedIn && pressedIn != widget)
                return true;
        }
        release_ = {event, widget};
        return false;
    }

    QHash<int, QPointer<QWidget>> pressedIn_; // by key: the widget its last press went to
    Delivery press_;
    Delivery release_;
};

} // namespace

void GuardKeyReleases() {
    static QPointer<KeyReleaseGuard> guard;
    if (guard || !qApp)
        return;
    guard = new KeyReleaseGuard(qApp);
    qApp->installEventFilter(guard);
}
