#include "core/ui/digit_keys.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

namespace {

bool asciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// After each change the user makes (textEdited comes from every way in and never from the
// program), the characters the box does not keep go, and the cursor stays after what was
// put in.
void keepOnly(QLineEdit* box, std::function<bool(QChar)> keeps) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box, keeps] {
        const QString text = box->text();
        QString kept;
        int cursor = box->cursorPosition();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (keeps(text.at(i)))
                kept += text.at(i);
            else if (i < box->cursorPosition())
                --cursor;
        }
        if (kept == text)
            return;
        {
            const QSignalBlocker quiet(box);
            box->setText(kept);
            box->setCursorPosition(cursor);
        }
        emit box->textChanged(kept);
    });
}

template <class Box> void refuseMinusSign(Box* box) {
    if (QLineEdit* text = box->template findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        keepOnly(text, [box](QChar c) { return c != QLatin1Char('-') || box->minimum() < 0; });
}

} // namespace

bool typesCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // A character beyond the first plane (an emoji) comes as a surrogate pair.
    const char32_t first = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : text.at(0).unicode();
    return QChar::isPrint(first);
}

bool digitKeyAllowed(const QKeyEvent* key) {
    if (!typesCharacter(key))
        return true;
    if (asciiDigit(key->text().at(0)))
        return true;
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste);
}

void KeepDigits(QLineEdit* box) { keepOnly(box, asciiDigit); }

void RefuseMinusSignIn(QWidget* widget) {
    // Date and time boxes are not money boxes: their dashes are their own.
    for (QDoubleSpinBox* amount : widget->findChildren<QDoubleSpinBox*>())
        refuseMinusSign(amount);
    for (QSpinBox* count : widget->findChildren<QSpinBox*>())
        refuseMinusSign(count);
}
