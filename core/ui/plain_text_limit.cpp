#include "core/ui/plain_text_limit.h"

#include "core/text/codepage.h"
#include "core/ui/digit_keys.h"
#include "core/ui/field_note.h"

#include <QAbstractItemView>
#include <QAction>
#include <QChildEvent>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>

namespace {

using Measure = std::function<int(const QString&)>;

// Where a surrogate pair starts, the character is the pair.
qsizetype widthAt(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// The text without the characters the code page cannot carry, and those characters, each once.
struct Carried {
    QString text;
    QString refused;
    int removedBefore = 0; // removed in front of the position asked for
};

Carried carriedPart(const QString& text, int position) {
    Carried out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = widthAt(text, i);
        const QString character = text.mid(i, width);
        if (width == 2 || !cp949::hasForm(text.at(i))) {
            if (!out.refused.contains(character))
                out.refused += character;
            if (i < position)
                out.removedBefore += int(std::min<qsizetype>(width, position - i));
        } else {
            out.text += character;
        }
        i += width;
    }
    return out;
}

// What of the text put into a memo the memo takes.
struct Admitted {
    QString text;
    QString refused; // characters the code page lacks, each once
    bool cut = false; // the limit left no room for the rest
};

constexpr char kGuardedMark[] = "refusesUncarried";
constexpr char kRefusedShown[] = "refusedShown";

// The characters the note beside the box names: keys refused one after another add theirs to
// those of the note still showing, so that it names every character the box did not take.
QString refusedSoFar(QWidget* box, const QString& refused) {
    QString all = FieldNoteOf(box) ? box->property(kRefusedShown).toString() : QString();
    for (qsizetype i = 0; i < refused.size();) {
        const qsizetype width = widthAt(refused, i);
        const QString character = refused.mid(i, width);
        if (!all.contains(character))
            all += character;
        i += width;
    }
    box->setProperty(kRefusedShown, all);
    return all;
}

// The rules of one memo box, held at every way text comes in: keys, the input method, the
// paste keys, the box's context menu, drops and the middle-button paste all meet admit().
class MemoGuard : public QObject {
public:
    static MemoGuard* of(QPlainTextEdit* box) {
        for (QObject* child : box->children())
            if (auto* guard = dynamic_cast<MemoGuard*>(child))
                return guard;
        return new MemoGuard(box);
    }
    void limit(int max, Measure measure, QString unit) {
        max_ = max;
        measure_ = std::move(measure);
        unit_ = std::move(unit);
    }
    void refuseUncarried() { refuseUncarried_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (resending_ || box_->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return watched == box_ && keyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return watched == box_ && composed(static_cast<QInputMethodEvent*>(event));
        case QEvent::ContextMenu:
            return menuAsked(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return watched == box_->viewport() && dropped(static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            return watched == box_->viewport() && middlePasted(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    explicit MemoGuard(QPlainTextEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

    int size(const QString& text) const { return measure_ ? measure_(text) : 0; }

    // leaving: what of the box's text the new text takes the place of.
    Admitted admit(const QString& text, const QString& leaving) const {
        Admitted out;
        if (refuseUncarried_) {
            const Carried carried = carriedPart(text, 0);
            out.text = carried.text;
            out.refused = carried.refused;
        } else {
            out.text = text;
        }
        if (!measure_)
            return out;
        const int room = max_ - (size(box_->toPlainText()) - size(leaving));
        int used = 0;
        qsizetype kept = 0;
        while (kept < out.text.size()) {
            const qsizetype width = widthAt(out.text, kept);
            const int more = size(out.text.mid(kept, width));
            if (used + more > room)
                break;
            used += more;
            kept += width;
        }
        out.cut = kept < out.text.size();
        out.text.truncate(kept);
        return out;
    }

    QString selected() const { return box_->textCursor().selectedText(); }

    void insert(const QString& text) {
        QTextCursor cursor = box_->textCursor();
        cursor.insertText(text);
        box_->setTextCursor(cursor);
        box_->ensureCursorVisible();
    }

    // A key refused for the limit says nothing, as a line edit at its maxLength does.
    void tell(const Admitted& admitted, bool cutIsTold) {
        QStringList notes;
        if (!admitted.refused.isEmpty())
            notes.append(UncarriedCharactersMessage(refusedSoFar(box_, admitted.refused)));
        if (admitted.cut && cutIsTold)
            notes.append(QStringLiteral("%1%2까지만 입력할 수 있어 붙여 넣은 글의 뒷부분은 들어가지 않았습니다.")
                             .arg(max_)
                             .arg(unit_));
        if (notes.isEmpty())
            return;
        if (admitted.refused.isEmpty())
            box_->setProperty(kRefusedShown, QString()); // this note names none
        ShowFieldNote(box_, notes.join(QLatin1Char('\n')));
    }

    void paste(const QMimeData* source) {
        if (!source || !source->hasText())
            return;
        const Admitted admitted = admit(source->text(), selected());
        if (!admitted.text.isEmpty())
            insert(admitted.text);
        tell(admitted, true);
    }

    bool keyPressed(QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste)) {
            paste(QGuiApplication::clipboard()->mimeData());
            return true;
        }
        // A line break is typed too, though its key carries no printable character.
        const bool lineBreak = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!typesCharacter(key) && !lineBreak)
            return false;
        const QString typed = lineBreak ? QStringLiteral("\n") : key->text();
        const Admitted admitted = admit(typed, selected());
        if (admitted.text == typed)
            return false;
        if (!admitted.text.isEmpty())
            insert(admitted.text);
        tell(admitted, false);
        return true;
    }

    bool composed(QInputMethodEvent* input) {
        const QString commit = input->commitString();
        if (commit.isEmpty())
            return false;
        const Admitted admitted = admit(commit, selected());
        if (admitted.text == commit)
            return false;
        QInputMethodEvent taken(input->preeditString(), input->attributes());
        taken.setCommitString(admitted.text, input->replacementStart(), input->replacementLength());
        resend(box_, &taken);
        // Hangul comes through the input method: it is typing, whose cut says nothing.
        tell(admitted, false);
        return true;
    }

    // The box's own menu, whose 붙여넣기 goes through the guard. The menu's Unicode control
    // characters have no form in the code page, so their submenu goes.
    bool menuAsked(QContextMenuEvent* event) {
        if (box_->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = box_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                menu->removeAction(action);
            } else if (action->objectName() == QLatin1String("edit-paste")) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { paste(QGuiApplication::clipboard()->mimeData()); });
            }
        }
        menu->popup(event->globalPos());
        return true;
    }

    bool dropped(QDropEvent* drop) {
        const QMimeData* source = drop->mimeData();
        if (!source || !source->hasText())
            return false;
        // Text moved inside the box leaves its old place first.
        const bool moved = drop->dropAction() == Qt::MoveAction &&
                           (drop->source() == box_ || drop->source() == box_->viewport());
        const Admitted admitted = admit(source->text(), moved ? selected() : QString());
        if (admitted.text == source->text())
            return false;
        QMimeData taken;
        taken.setText(admitted.text);
        QDropEvent copy(drop->position(), drop->possibleActions(), &taken, drop->buttons(), drop->modifiers());
        copy.setDropAction(drop->dropAction());
        resend(box_->viewport(), &copy);
        drop->setDropAction(copy.dropAction());
        drop->setAccepted(copy.isAccepted());
        tell(admitted, true);
        return true;
    }

    bool middlePasted(QMouseEvent* mouse) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        box_->setTextCursor(box_->cursorForPosition(mouse->position().toPoint()));
        paste(clipboard->mimeData(QClipboard::Selection));
        return true;
    }

    void resend(QObject* receiver, QEvent* event) {
        resending_ = true;
        QCoreApplication::sendEvent(receiver, event);
        resending_ = false;
    }

    QPlainTextEdit* box_;
    int max_ = 0;
    Measure measure_;
    QString unit_;
    bool refuseUncarried_ = false;
    bool resending_ = false;
};

// The editors a grid opens on its cells are made when the user starts editing; each meets the
// guard when it first shows.
class CellEditorGuard : public QObject {
public:
    explicit CellEditorGuard(QWidget* viewport) : QObject(viewport) { viewport->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ChildPolished)
            return false;
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            RefuseUncarriedCharacters(edit);
        else if (auto* box = qobject_cast<QPlainTextEdit*>(child))
            RefuseUncarriedCharacters(box);
        return false;
    }
};

} // namespace

QString UncarriedCharactersMessage(const QString& refused) {
    return QStringLiteral("\"%1\" 문자는 전송할 수 없는 문자라 입력되지 않았습니다.").arg(refused);
}

void LimitPlainTextLength(QPlainTextEdit* box, int maxChars) {
    MemoGuard::of(box)->limit(maxChars, [](const QString& text) { return int(text.size()); }, QStringLiteral("자"));
}

void LimitPlainTextBytes(QPlainTextEdit* box, int maxBytes) {
    MemoGuard::of(box)->limit(maxBytes, [](const QString& text) { return cp949::byteCount(text); },
                              QStringLiteral("바이트"));
}

void LimitLineEditBytes(QLineEdit* edit, int maxBytes) {
    // textEdited comes from every change the user makes, and from none the program makes; what
    // the change put in ends at the cursor.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxBytes] {
        QString text = edit->text();
        qsizetype cursor = edit->cursorPosition();
        if (cp949::byteCount(text) <= maxBytes)
            return;
        while (cursor > 0 && cp949::byteCount(text) > maxBytes) {
            const qsizetype width =
                cursor >= 2 && text.at(cursor - 1).isLowSurrogate() && text.at(cursor - 2).isHighSurrogate() ? 2 : 1;
            text.remove(cursor - width, width);
            cursor -= width;
        }
        {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
            edit->setCursorPosition(int(cursor));
        }
        emit edit->textChanged(text);
    });
}

void RefuseUncarriedCharacters(QPlainTextEdit* box) { MemoGuard::of(box)->refuseUncarried(); }

void RefuseUncarriedCharacters(QLineEdit* edit) {
    if (edit->property(kGuardedMark).toBool())
        return;
    edit->setProperty(kGuardedMark, true);
    // textEdited comes from every change the user makes, and from none the program makes.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        const Carried kept = carriedPart(edit->text(), edit->cursorPosition());
        if (kept.refused.isEmpty())
            return;
        const int cursor = edit->cursorPosition() - kept.removedBefore;
        {
            const QSignalBlocker quiet(edit);
            edit->setText(kept.text);
            edit->setCursorPosition(cursor);
        }
        emit edit->textChanged(edit->text());
        ShowFieldNote(edit, UncarriedCharactersMessage(refusedSoFar(edit, kept.refused)));
    });
}

void RefuseUncarriedCharactersIn(QWidget* widget) {
    for (QPlainTextEdit* box : widget->findChildren<QPlainTextEdit*>())
        RefuseUncarriedCharacters(box);
    for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
        RefuseUncarriedCharacters(edit);
    for (QAbstractItemView* grid : widget->findChildren<QAbstractItemView*>())
        if (!grid->viewport()->findChild<CellEditorGuard*>(QString(), Qt::FindDirectChildrenOnly))
            new CellEditorGuard(grid->viewport());
}
