#pragma once
// A short note beside a field telling what the field did not take. It takes neither the focus
// nor the keyboard: the user types on while it shows. It goes when the field loses the focus,
// when another note takes its place, or after a few seconds.
#include <QString>

class QLabel;
class QWidget;

void ShowFieldNote(QWidget* field, const QString& text);
// The note showing beside the field; null when none does.
QLabel* FieldNoteOf(const QWidget* field);
