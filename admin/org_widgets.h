#pragma once
// Small control routines of the organisation window's pages.
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

// A name list and its hidden code list stay on one index, whichever the user moves.
void pairCombos(QComboBox* names, QComboBox* codes);

// Typed characters pass only when the rule accepts them; keys without text always pass.
void filterTypedKeys(QLineEdit* edit, std::function<bool(QChar)> accept);
// Digits and the control keys copy, backspace, line feed, Enter and paste.
bool isDigitOrEditKey(QChar c);
