#pragma once
// A short note beside a field telling what the field did not take. It takes neither the focus
// nor the keyboard: the user types on while it shows. It goes when the field loses the focus,
// when another note takes its place, or after a few seconds.
#include <QString>

class QLabel;
class QWidget;

void ShowFieldNote(QWidget* field, const QString& text);
// Makes the window's note now, hidden: a form whose state is taken whole before any note
// showed (the order window's blank form) then holds the note as it rests.
void PrepareFieldNote(QWidget* window);
// The note showing beside the field; null when none does.
QLabel* FieldNoteOf(const QWidget* field);
