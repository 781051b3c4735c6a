#include "core/ui/digit_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

bool digitKeyAllowed(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty())
        return true;
    const QChar c = text.at(0);
    if (c.isDigit() && c.unicode() < 0x80)
        return true;
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
        return true;
    return c == QLatin1Char('\b') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 3 ||
           c.unicode() == 22;
}
