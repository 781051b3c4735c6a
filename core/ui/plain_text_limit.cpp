#include "core/ui/plain_text_limit.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace {

// Marks the changes the keyboard makes (typing, paste shortcuts, input methods), the only
// ones that are cut.
class InputLimit : public QObject {
public:
    InputLimit(QPlainTextEdit* box, int maxChars)
        : QObject(box), box_(box), max_(maxChars), lastLength_(int(box->toPlainText().size())) {
        box->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, &InputLimit::cut);
    }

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
    void cut() {
        const QString text = box_->toPlainText();
        if (!typed_ || text.size() <= lastLength_ || text.size() <= max_) {
            lastLength_ = int(text.size());
            return;
        }
        // Keeps what was there and as much of the new input as fits.
        const int keep = std::max(max_, lastLength_);
        QTextCursor cursor = box_->textCursor();
        const int position = cursor.position();
        const int added = int(text.size()) - lastLength_;
        const int drop = int(text.size()) - keep;
        {
            const QSignalBlocker quiet(box_);
            cursor.setPosition(position - std::min(drop, added));
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            box_->setTextCursor(cursor);
        }
        lastLength_ = int(box_->toPlainText().size());
        emit box_->textChanged();
    }

    QPlainTextEdit* box_;
    int max_;
    int lastLength_;
    bool typed_ = false;
};

} // namespace

void LimitPlainTextLength(QPlainTextEdit* box, int maxChars) {
    new InputLimit(box, maxChars);
}
