#pragma once
// Every box the library shows goes through here: a real QMessageBox in a host with a
// QApplication, or the responder a test installed (UtilboxSetBoxResponder), which gets
// the caption, the message and the Windows box type and returns the button's number.
#include <QString>
#include <cstdint>

class QWidget;

namespace utilbox {

// Windows message box numbers, which the box type argument and the answers use.
enum BoxType : int32_t {
    kBoxOk = 0,
    kBoxOkCancel = 1,
    kBoxYesNo = 4,
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
};
enum BoxAnswer : int32_t { kAnswerNone = 0, kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Captions and messages longer than this many CP949 bytes are cut on a character boundary.
constexpr int kBoxTextBytes = 255;

int32_t showBox(QWidget* owner, const QString& caption, const QString& message, int32_t type);
// As showBox, but the box ends itself after timeoutMs (or when endTimedBox runs) and then answers 0.
int32_t showTimedBox(QWidget* owner, const QString& caption, const QString& message, int32_t type,
                     int32_t timeoutMs);
void endTimedBox();

// The owner of the library's own boxes: the host's active window, if any.
QWidget* mainWindow();

} // namespace utilbox
