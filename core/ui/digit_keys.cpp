#include "core/ui/digit_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

bool typesCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

bool digitKeyAllowed(const QKeyEvent* key) {
    if (!typesCharacter(key))
        return true;
    const QChar c = key->text().at(0);
    if (c.isDigit() && c.unicode() < 0x80)
        return true;
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste);
}
