#include "core/ui/digit_keys.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

bool asciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Drops the characters between from and to that the rule does not keep; the cursor stays
// after what was kept.
void sift(QLineEdit* box, qsizetype from, qsizetype to, const std::function<bool(QChar)>& keeps) {
    const QString text = box->text();
    QString kept = text.left(from);
    int cursor = box->cursorPosition();
    for (qsizetype i = from; i < to; ++i) {
        if (keeps(text.at(i)))
            kept += text.at(i);
        else if (i < box->cursorPosition())
            --cursor;
    }
    kept += text.mid(to);
    if (kept == text)
        return;
    {
        const QSignalBlocker quiet(box);
        box->setText(kept);
        box->setCursorPosition(cursor);
    }
    emit box->textChanged(kept);
}

// textEdited comes from every change the user makes, whatever the way in, and never from the
// program.
void keepOnly(QLineEdit* box, std::function<bool(QChar)> keeps) {
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box, keeps] { sift(box, 0, box->text().size(), keeps); });
}

// As keepOnly, but only what the change put in is sifted: the text that was there, which the
// program may have put in with other characters, stays as it was. textEdited comes before
// textChanged, so the text before the change is the box's text when textChanged last came.
void keepOnlyInWhatComesIn(QLineEdit* box, std::function<bool(QChar)> keeps) {
    auto before = std::make_shared<QString>(box->text());
    // Read from the box: after a sift, textChanged still tells the text as it was edited.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, before] { *before = box->text(); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, keeps, before] {
        const QString text = box->text();
        const QString& old = *before;
        qsizetype front = 0;
        while (front < text.size() && front < old.size() && text.at(front) == old.at(front))
            ++front;
        qsizetype back = 0;
        while (back < text.size() - front && back < old.size() - front &&
               text.at(text.size() - 1 - back) == old.at(old.size() - 1 - back))
            ++back;
        sift(box, front, text.size() - back, keeps);
    });
}

// A typed character the box does not keep is dropped as a key, before the box sees it.
class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QObject* parent, std::function<bool(QChar)> keeps) : QObject(parent), keeps_(std::move(keeps)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (typesCharacter(key) && !keeps_(key->text().at(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> keeps_;
};

// The spin box rewrites its text with its signals held back, so the whole text is sifted: the
// program never puts a minus sign into a box that takes no amount below 0.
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

void KeepDigits(QLineEdit* box) { keepOnlyInWhatComesIn(box, asciiDigit); }

void KeepCharacters(QLineEdit* box, std::function<bool(QChar)> keeps) {
    keepOnlyInWhatComesIn(box, std::move(keeps));
}

void GuardCharacters(QLineEdit* box, std::function<bool(QChar)> keeps) {
    box->installEventFilter(new TypedKeyFilter(box, keeps));
    KeepCharacters(box, std::move(keeps));
}

void GuardDigits(QLineEdit* box) { GuardCharacters(box, asciiDigit); }

void KeepAtMostDigits(QLineEdit* box, int digits) {
    auto before = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, before] { *before = box->text(); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, digits, before] {
        const QString text = box->text();
        if (std::count_if(text.begin(), text.end(), asciiDigit) <= digits)
            return;
        const QString old = *before;
        const qsizetype cursor = box->cursorPosition() - (text.size() - old.size());
        {
            const QSignalBlocker quiet(box);
            box->setText(old);
            box->setCursorPosition(int(std::clamp<qsizetype>(cursor, 0, old.size())));
        }
        emit box->textChanged(old);
    });
}

void RefuseMinusSignIn(QWidget* widget) {
    // Date and time boxes are not money boxes: their dashes are their own.
    for (QDoubleSpinBox* amount : widget->findChildren<QDoubleSpinBox*>())
        refuseMinusSign(amount);
    for (QSpinBox* count : widget->findChildren<QSpinBox*>())
        refuseMinusSign(count);
}
