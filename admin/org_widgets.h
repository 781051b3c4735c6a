#pragma once
// Small control routines of the organisation window's pages.
#include <QString>
#include <functional>

class QLineEdit;

// Typed characters pass only when the rule accepts them; keys without text always pass.
void filterTypedKeys(QLineEdit* edit, std::function<bool(QChar)> accept);
// Digits and the control keys copy, backspace, line feed, Enter and paste.
bool isDigitOrEditKey(QChar c);
