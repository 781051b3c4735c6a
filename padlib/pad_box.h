#pragma once
// The library's boxes: a QMessageBox, or the responder a host without a screen or a test
// installed (ZorvPadSetBoxResponder).
#include <QString>

namespace zorvpad {

// An error box with the OK button; the button's number (1 OK).
int ShowErrorBox(const QString& message);
// The box of a serial port that did not open.
void ShowPortNotOpenBox();

} // namespace zorvpad
