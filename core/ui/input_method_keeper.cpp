#include "core/ui/input_method_keeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

bool within(const QObject* object, const QObject* area) {
    for (; object; object = object->parent())
        if (object == area)
            return true;
    return false;
}

// The editor open on the view's current cell, when the view itself has the keys: the one the
// view opened for an input method's first key and still keeps the keys for.
QWidget* editorWithoutKeys(QAbstractItemView* view) {
    if (!view->hasFocus() || !view->currentIndex().isValid())
        return nullptr;
    const QPoint cell = view->visualRect(view->currentIndex()).center();
    for (QObject* child : view->viewport()->children()) {
        auto* editor = qobject_cast<QWidget*>(child);
        if (editor && editor->isVisible() && editor->geometry().contains(cell))
            return editor->focusProxy() ? editor->focusProxy() : editor;
    }
    return nullptr;
}

class InputMethodKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::InputMethod:
            return composed(watched, static_cast<QInputMethodEvent*>(event));
        case QEvent::FocusAboutToChange:
            keysLeaving(watched, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::KeyPress:
            repeat_.clear();
            ended_.clear();
            late_.clear();
            return keyForEditor(watched, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool composed(QObject* watched, QInputMethodEvent* input) {
        if (isRepeat(watched, input) || isLate(watched, input))
            return true;
        if (input->commitString().isEmpty() && !input->preeditString().isEmpty()) {
            composingIn_ = watched;
            shown_ = input->preeditString();
            ended_.clear();
            cleared_.clear();
        } else if (watched == composingIn_) {
            // A commit of the syllable shown and nothing after it: how the toolkit ends the
            // syllable of a widget the keys are leaving.
            const bool endedAsShown = input->commitString() == shown_ && input->preeditString().isEmpty();
            // The preedit taken away without a commit: the engine's commit of it follows.
            const bool cleared = input->commitString().isEmpty() && input->preeditString().isEmpty();
            ended_ = endedAsShown ? shown_ : QString();
            cleared_ = cleared && !shown_.isEmpty() ? shown_ : QString();
            shown_ = input->preeditString();
        }
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view && opensCellAsAKey(view, input))
            return true;
        QWidget* editor = view ? editorWithoutKeys(view) : nullptr;
        if (!editor)
            return false;
        // The editor takes the keys as a popup hands them back, the one way that leaves the
        // syllable composing; what the input method sends goes on to it from now on.
        QApplication::sendEvent(editor, input);
        editor->setFocus(Qt::PopupFocusReason);
        return true;
    }

    // Text committed with nothing composed before it (digits, signs) into a view whose current
    // cell opens on any key: the view would only search its rows for it and the text would be
    // lost, so it comes as the key that types it, which opens the cell with it.
    static bool opensCellAsAKey(QAbstractItemView* view, const QInputMethodEvent* input) {
        if (input->commitString().isEmpty() || !input->preeditString().isEmpty() || input->replacementLength() != 0 ||
            !view->hasFocus() || !(view->editTriggers() & QAbstractItemView::AnyKeyPressed))
            return false;
        const QModelIndex cell = view->currentIndex();
        if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable) || editorWithoutKeys(view))
            return false;
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input->commitString());
        QApplication::sendEvent(view, &typed);
        return true;
    }

    // Keys the input method passes on (Enter, Tab, an arrow, Backspace) come after it has
    // finished the syllable: they are the editor's, which takes the keys first.
    bool keyForEditor(QObject* watched, QKeyEvent* key) {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        QWidget* editor = view ? editorWithoutKeys(view) : nullptr;
        if (!editor)
            return false;
        editor->setFocus(Qt::PopupFocusReason);
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(editor, &again);
        key->setAccepted(again.isAccepted());
        return true;
    }

    // The keys leave a widget showing a syllable: the toolkit commits the syllable into it and
    // tells the input method to start again, and the engine answers with the same syllable.
    void keysLeaving(QObject* watched, Qt::FocusReason reason) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!composingIn_ || !widget || !within(composingIn_, watched) || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason || !widget->testAttribute(Qt::WA_InputMethodEnabled))
            return;
        // The engine took its preedit away and its commit is still on the way: the commit is
        // the widget's when it comes.
        if (!cleared_.isEmpty()) {
            late_ = cleared_;
            lateFor_ = composingIn_;
        }
        const QString syllable = shown_.isEmpty() ? ended_ : shown_;
        if (!syllable.isEmpty()) {
            repeat_ = syllable;
            repeatFrom_ = watched;
        }
        shown_.clear();
        ended_.clear();
        cleared_.clear();
    }

    bool isLate(QObject* watched, const QInputMethodEvent* input) {
        if (late_.isEmpty() || within(watched, lateFor_) ||
            (input->commitString().isEmpty() && input->preeditString().isEmpty()))
            return false;
        const bool late = input->commitString() == late_ && input->preeditString().isEmpty() &&
                          input->replacementLength() == 0;
        late_.clear();
        if (late && lateFor_) {
            QInputMethodEvent commit;
            commit.setCommitString(input->commitString());
            QApplication::sendEvent(lateFor_, &commit);
        }
        return late;
    }

    bool isRepeat(QObject* watched, const QInputMethodEvent* input) {
        if (repeat_.isEmpty())
            return false;
        // The engine clears its preedit before it commits: an empty event is no answer yet.
        if (within(watched, repeatFrom_) || (input->commitString().isEmpty() && input->preeditString().isEmpty()))
            return false;
        // Whenever it comes: the desk's next syllable starts with a preedit, never a commit.
        const bool repeat = input->commitString() == repeat_ && input->preeditString().isEmpty() &&
                            input->replacementLength() == 0;
        repeat_.clear();
        return repeat;
    }

    QPointer<QObject> composingIn_;
    QString shown_; // the syllable the widget composing shows
    QString ended_; // the syllable it showed last, just committed as it was
    QString cleared_; // the syllable whose preedit went, its commit not come yet
    QString repeat_; // the syllable the engine is about to send again
    QPointer<QObject> repeatFrom_;
    QString late_; // the syllable whose commit is to go to the widget the keys left
    QPointer<QObject> lateFor_;
};

} // namespace

void KeepInputMethodCompositions() {
    static QPointer<InputMethodKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new InputMethodKeeper(qApp);
    qApp->installEventFilter(keeper);
}
