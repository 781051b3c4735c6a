/*
 * Answers message boxes from a queue, in order, and records each one shown for the test to query.
 */
#include "tests/support/box_responder.h"

#include "core/session/message_box.h"

#include <QStringList>

BoxResponder::BoxResponder() {
    g_MessageEnabled = true;
    setBoxPresenter([this](const QString& message, const QString& kind) {
        shown_.append({message, kind});
        // The box is already recorded here, so the hook can find it with sawMessage.
        if (whileShown_)
            whileShown_(ShownBox{message, kind});
        return answers_.isEmpty() ? 0 : answers_.takeFirst();
    });
}

// The presenter captures this, so it must not outlive the object.
BoxResponder::~BoxResponder() { setBoxPresenter(nullptr); }

bool BoxResponder::sawMessage(const QString& text) const {
    for (const ShownBox& b : shown_)
        if (b.message.contains(text))
            return true;
    return false;
}

QString BoxResponder::shownText() const {
    QStringList lines;
    for (const ShownBox& b : shown_)
        lines.append(b.message);
    return lines.join(QLatin1Char('\n'));
}
