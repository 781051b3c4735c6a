/*
 * Answers a box request through the installed responder or a modal QMessageBox. Plain and timed
 * requests meet in present(), which cuts the texts and picks the path; a timeout of -1 marks a
 * plain box. The one timed box has its state in g_timed: showTimedBox() opens it, runBox() records
 * the widget, endTimedBox() marks it ended, and showTimedBox() then clears it and replaces the
 * answer with 0.
 */
#include "utilbox/box_seam.h"

#include "core/text/codepage.h"
#include "utilbox/utilbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace utilbox {

namespace {

UtilboxBoxResponder g_responder = nullptr;
void* g_responderContext = nullptr;

struct TimedBoxState {
    bool open = false;
    bool ended = false;
    // Becomes null by itself when runBox() destroys its box, and stays null while a responder
    // stands in for one.
    QPointer<QMessageBox> box;
};
TimedBoxState g_timed;

QMessageBox::StandardButtons buttonsOf(int32_t type) {
    // The low four bits choose the buttons and the next four the icon: 0x21 is OK and Cancel with
    // the question icon. Other button values fall back to OK alone.
    switch (type & 0x0F) {
    case kBoxOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case kBoxYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int32_t type) {
    switch (type & 0xF0) {
    case kIconError:
        return QMessageBox::Critical;
    case kIconQuestion:
        return QMessageBox::Question;
    case kIconWarning:
        return QMessageBox::Warning;
    case kIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int32_t answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return kAnswerOk;
    case QMessageBox::Cancel:
        return kAnswerCancel;
    case QMessageBox::Yes:
        return kAnswerYes;
    case QMessageBox::No:
        return kAnswerNo;
    default:
        return kAnswerNone;
    }
}

bool canShowBoxes() {
    // The cast also fails for a null instance and for a plain QCoreApplication, under which no
    // widget may be created.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// A real box; timeoutMs > 0 starts the timer that ends it.
int32_t runBox(QWidget* owner, const QString& caption, const QString& message, int32_t type,
               int32_t timeoutMs) {
    if (!canShowBoxes())
        return kAnswerNone;
    QMessageBox box(iconOf(type), caption, message, buttonsOf(type), owner);
    // Timer and connection die with this call: nothing of the library's code may stay
    // behind in the host's event loop once the host releases the library.
    QTimer timer;
    timer.setSingleShot(true);
    // Zero counts as timed as well: the timer then fires as soon as the box's event loop runs.
    // Only a negative value leaves the box without a timer.
    if (timeoutMs >= 0) {
        g_timed.box = &box;
        QObject::connect(&timer, &QTimer::timeout, &box, [] { MessageBoxTimerProc(nullptr, 0, 0, 0); });
        timer.start(timeoutMs);
    }
    box.exec();
    // A box ended by done(0) has no clicked button, which comes out as kAnswerNone.
    return answerOf(box.standardButton(box.clickedButton()));
}

int32_t present(QWidget* owner, const QString& caption, const QString& message, int32_t type,
                int32_t timeoutMs) {
    const QString cutCaption = cp949::cutToBytes(caption, kBoxTextBytes);
    const QString cutMessage = cp949::cutToBytes(message, kBoxTextBytes);
    if (g_responder) {
        // Named variables, because the responder gets bare pointers into them that must stay valid
        // during the call.
        const QByteArray c = cp949::encode(cutCaption);
        const QByteArray m = cp949::encode(cutMessage);
        return g_responder(g_responderContext, c.constData(), m.constData(), type);
    }
    return runBox(owner, cutCaption, cutMessage, type, timeoutMs);
}

} // namespace

int32_t showBox(QWidget* owner, const QString& caption, const QString& message, int32_t type) {
    return present(owner, caption, message, type, -1);
}

int32_t showTimedBox(QWidget* owner, const QString& caption, const QString& message, int32_t type,
                     int32_t timeoutMs) {
    // The state is opened before present(), so that a responder can also end the box from inside
    // its call.
    g_timed = TimedBoxState{true, false, nullptr};
    // A negative timeout becomes 0, since present() would otherwise take it for a box without a
    // timer.
    const int32_t answer = present(owner, caption, message, type, std::max(0, timeoutMs));
    // Read before the reset below clears it.
    const bool ended = g_timed.ended;
    g_timed = TimedBoxState{};
    return ended ? kAnswerNone : answer;
}

void endTimedBox() {
    if (!g_timed.open)
        return;
    g_timed.ended = true;
    // Under a responder there is no widget to close; the ended flag alone makes showTimedBox()
    // answer 0.
    if (g_timed.box)
        g_timed.box->done(0);
}

QWidget* mainWindow() {
    return canShowBoxes() ? QApplication::activeWindow() : nullptr;
}

} // namespace utilbox

extern "C" void UtilboxSetBoxResponder(UtilboxBoxResponder responder, void* context) {
    // A null responder brings the real boxes back.
    utilbox::g_responder = responder;
    utilbox::g_responderContext = context;
}
