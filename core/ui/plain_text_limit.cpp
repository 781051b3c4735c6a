#include "core/ui/plain_text_limit.h"

#include "core/text/codepage.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <functional>

namespace {

using Measure = std::function<int(const QString&)>;

// Marks the changes the keyboard makes (typing, paste shortcuts, input methods), the only
// ones that are cut.
class InputLimit : public QObject {
public:
    InputLimit(QPlainTextEdit* box, int max, Measure measure)
        : QObject(box), box_(box), max_(max), measure_(std::move(measure)),
          lastSize_(measure_(box->toPlainText())), lastLength_(int(box->toPlainText().size())) {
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
    void remember() {
        const QString text = box_->toPlainText();
        lastSize_ = measure_(text);
        lastLength_ = int(text.size());
    }

    void cut() {
        const QString text = box_->toPlainText();
        const int size = measure_(text);
        if (!typed_ || size <= lastSize_ || size <= max_) {
            remember();
            return;
        }
        // Keeps what was there and as much of the new input as fits, dropping the newest
        // characters first.
        const int keep = std::max(max_, lastSize_);
        int droppable = int(text.size()) - lastLength_;
        {
            const QSignalBlocker quiet(box_);
            QTextCursor cursor = box_->textCursor();
            while (droppable-- > 0 && measure_(box_->toPlainText()) > keep && cursor.position() > 0) {
                cursor.deletePreviousChar();
                box_->setTextCursor(cursor);
            }
        }
        remember();
        emit box_->textChanged();
    }

    QPlainTextEdit* box_;
    int max_;
    Measure measure_;
    int lastSize_;
    int lastLength_;
    bool typed_ = false;
};

} // namespace

void LimitPlainTextLength(QPlainTextEdit* box, int maxChars) {
    new InputLimit(box, maxChars, [](const QString& text) { return int(text.size()); });
}

void LimitPlainTextBytes(QPlainTextEdit* box, int maxBytes) {
    new InputLimit(box, maxBytes, [](const QString& text) { return cp949::byteCount(text); });
}
