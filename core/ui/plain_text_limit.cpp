#include "core/ui/plain_text_limit.h"

#include "core/session/message_box.h"
#include "core/text/codepage.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <functional>

namespace {

using Measure = std::function<int(const QString&)>;

// The text without the characters the code page cannot carry (a surrogate pair is one
// character), and those characters, each once.
struct Carried {
    QString text;
    QString refused;
    int removedBefore = 0; // removed in front of the position asked for
};

Carried carriedPart(const QString& text, int position) {
    Carried out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const QString character = text.mid(i, width);
        if (pair || !cp949::hasForm(text.at(i))) {
            if (!out.refused.contains(character))
                out.refused += character;
            if (i < position)
                out.removedBefore += int(std::min<qsizetype>(width, position - i));
        } else {
            out.text += character;
        }
        i += width - 1;
    }
    return out;
}

void sayRefused(const QString& refused) {
    if (!refused.isEmpty())
        ShowMessageBox(UncarriedCharactersMessage(refused), kBoxInfo);
}

// The rules of one memo box. Only the changes the keyboard makes (typing, paste shortcuts,
// input methods) are checked.
class TypedInput : public QObject {
public:
    static TypedInput* of(QPlainTextEdit* box) {
        for (QObject* child : box->children())
            if (auto* rules = dynamic_cast<TypedInput*>(child))
                return rules;
        return new TypedInput(box);
    }
    void limit(int max, Measure measure, QString unit) {
        max_ = max;
        measure_ = std::move(measure);
        unit_ = std::move(unit);
        remember();
    }
    void refuseUncarried() { refuseUncarried_ = true; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            typed_ = true;
            return false;
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
            typed_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    explicit TypedInput(QPlainTextEdit* box) : QObject(box), box_(box) {
        remember();
        box->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, &TypedInput::check);
    }

    int size(const QString& text) const { return measure_ ? measure_(text) : 0; }
    void remember() {
        const QString text = box_->toPlainText();
        lastSize_ = size(text);
        lastLength_ = int(text.size());
    }

    void check() {
        if (!typed_ || busy_) {
            remember();
            return;
        }
        busy_ = true;
        QString refused;
        if (refuseUncarried_)
            refused = dropUncarried();
        const bool pasteCut = measure_ && cut();
        busy_ = false;
        remember();
        if (!refused.isEmpty() || pasteCut)
            emit box_->textChanged();
        sayRefused(refused);
        if (pasteCut)
            ShowMessageBox(QStringLiteral("%1%2까지만 입력할 수 있어 붙여 넣은 글의 뒷부분은 들어가지 않았습니다.")
                               .arg(max_)
                               .arg(unit_),
                           kBoxInfo);
    }

    QString dropUncarried() {
        const int position = box_->textCursor().position();
        const Carried kept = carriedPart(box_->toPlainText(), position);
        if (kept.refused.isEmpty())
            return QString();
        const QSignalBlocker quiet(box_);
        box_->setPlainText(kept.text);
        QTextCursor cursor = box_->textCursor();
        cursor.setPosition(position - kept.removedBefore);
        box_->setTextCursor(cursor);
        return kept.refused;
    }

    // Keeps what was there and as much of the new input as fits, dropping the newest
    // characters in front of the cursor first. True when more than one character went: a
    // paste was cut.
    bool cut() {
        const QString text = box_->toPlainText();
        if (size(text) <= lastSize_ || size(text) <= max_)
            return false;
        const int keep = std::max(max_, lastSize_);
        int droppable = int(text.size()) - lastLength_;
        int dropped = 0;
        const QSignalBlocker quiet(box_);
        QTextCursor cursor = box_->textCursor();
        while (droppable-- > 0 && size(box_->toPlainText()) > keep && cursor.position() > 0) {
            cursor.deletePreviousChar();
            box_->setTextCursor(cursor);
            ++dropped;
        }
        return dropped > 1;
    }

    QPlainTextEdit* box_;
    int max_ = 0;
    Measure measure_;
    QString unit_;
    bool refuseUncarried_ = false;
    int lastSize_ = 0;
    int lastLength_ = 0;
    bool typed_ = false;
    bool busy_ = false;
};

} // namespace

QString UncarriedCharactersMessage(const QString& refused) {
    return QStringLiteral("\"%1\" 문자는 전송할 수 없는 문자라 입력되지 않았습니다.").arg(refused);
}

void LimitPlainTextLength(QPlainTextEdit* box, int maxChars) {
    TypedInput::of(box)->limit(maxChars, [](const QString& text) { return int(text.size()); }, QStringLiteral("자"));
}

void LimitPlainTextBytes(QPlainTextEdit* box, int maxBytes) {
    TypedInput::of(box)->limit(maxBytes, [](const QString& text) { return cp949::byteCount(text); },
                               QStringLiteral("바이트"));
}

void RefuseUncarriedCharacters(QPlainTextEdit* box) { TypedInput::of(box)->refuseUncarried(); }

void RefuseUncarriedCharacters(QLineEdit* edit) {
    // textEdited comes only from the user's changes.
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
        sayRefused(kept.refused);
    });
}

void RefuseUncarriedCharactersIn(QWidget* widget) {
    for (QPlainTextEdit* box : widget->findChildren<QPlainTextEdit*>())
        RefuseUncarriedCharacters(box);
    for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
        RefuseUncarriedCharacters(edit);
}
