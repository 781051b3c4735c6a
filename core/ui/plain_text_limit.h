#pragma once
// Limits on what the user puts into a text box: its length, and the characters the wire's
// code page can carry. They hold for every way text comes in (keys, an input method, Ctrl+V,
// the box's context menu, drag and drop, a middle-button paste, a grid cell's editor); text
// the program puts in is not touched. A refusal is told in a note beside the box, which leaves
// the keyboard with the user.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A memo box that takes at most so many characters of input, as a line edit's maxLength
// does: a key typed past the limit is refused at the cursor, and a paste is cut at the limit
// with a note saying so.
void LimitPlainTextLength(QPlainTextEdit* box, int maxChars);
// The same in CP949 bytes.
void LimitPlainTextBytes(QPlainTextEdit* box, int maxBytes);
// A line edit that takes at most so many CP949 bytes of input, whatever the way in: what the
// user put in is cut from its end where it does not fit, as maxLength cuts a paste, and a key
// typed past the limit is refused. The text that was there stays.
void LimitLineEditBytes(QLineEdit* edit, int maxBytes);

// A character the Korean code page has no form for (an emoji, "丂", "𠀀", "é") would be stored,
// shown and printed as "?": where the user puts one in it is refused, with one note naming it,
// so that the box shows what will be stored.
void RefuseUncarriedCharacters(QPlainTextEdit* box);
void RefuseUncarriedCharacters(QLineEdit* edit);
// Every memo and line edit inside the widget, the line edits of spin boxes and combo boxes
// included, and the editors the widget's grids open on their cells.
void RefuseUncarriedCharactersIn(QWidget* widget);

// The note naming characters that were refused.
QString UncarriedCharactersMessage(const QString& refused);
