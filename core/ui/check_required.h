#pragma once
// The required-field check of the forms.
#include <QString>

class QWidget;

// False after the box label + " 는(은)필수 입력항목입니다" (category "QMLXI") when the
// control is a text edit or a combo box whose trimmed text is empty; true for any other
// control. The category argument is kept for the callers' sake and not used.
bool CheckRequired(QWidget* control, const QString& label, const QString& category);
