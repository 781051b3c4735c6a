/*
 * Reports an error through the installed responder, else through a modal message box, else not at
 * all. The responder and its context are globals that are set together, and a null responder
 * brings the message box back.
 */
#include "padlib/pad_box.h"

#include "padlib/pad_text.h"
#include "padlib/zorvpad.h"

#include <QApplication>
#include <QMessageBox>

namespace zorvpad {

namespace {

constexpr int32_t kBoxOkErrorIcon = 0x10;
constexpr int kAnswerOk = 1;

ZorvPadBoxResponder g_responder = nullptr;
void* g_context = nullptr;

} // namespace

int ShowErrorBox(const QString& message) {
    const QString caption = QStringLiteral("ZorvPad");
    // The converted texts are temporaries that end with this statement, so a responder must copy
    // what it wants to keep.
    if (g_responder)
        return g_responder(g_context, Cp949(caption).constData(), Cp949(message).constData(),
                           kBoxOkErrorIcon);
    // Widgets need a QApplication; without one the OK answer is assumed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return kAnswerOk;
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return kAnswerOk;
}

void ShowPortNotOpenBox() {
    ShowErrorBox(QStringLiteral("포트가 정상적으로 OPEN 되지 않았습니다."));
}

} // namespace zorvpad

extern "C" void ZorvPadSetBoxResponder(ZorvPadBoxResponder responder, void* context) {
    zorvpad::g_responder = responder;
    zorvpad::g_context = context;
}
