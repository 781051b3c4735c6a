#pragma once
// Small routines that many windows share for their controls.
#include <QString>
#include <functional>

class QAbstractButton;
class QColor;
class QDateTimeEdit;
class QLabel;
class QWidget;

// Loads the picture into the label; an empty name loads "NO_IMAGE.JPG" of the picture folder.
// False, with the label left as it was, when the file cannot be loaded.
bool LoadPictureOrDefault(const QString& file, QLabel* picture);

// A shown panel moves to top and the next top is below it; a hidden one is passed over.
int StackPanel(QWidget* panel, int top);

// The button's normal, default and pressed colour; the hover colour stays the style's.
void SetButtonColor(QAbstractButton* button, const QColor& color);

// Presets of a period (0 today, 1 yesterday, 7 the last week, 31 the last month, 35 this
// month) counted from the business day; any other preset leaves both dates alone.
void SetDateRange(QDateTimeEdit* fromDate, QDateTimeEdit* toDate, int preset);

// The normal mouse cursor again, whatever busy cursors are still set.
void SetNormalCursor();

// Runs the event loop for ms milliseconds, so the client's other timers and handlers run.
void pumpEventsFor(int ms);

// Runs step once the window has been drawn on the screen for the first time (at once when it
// is drawn already or has no screen window): a step that holds the event loop a while (the
// browser engine's start, a load behind a progress window) comes after the window it follows
// is on the screen, not before its first frame.
void runOnceDrawn(QWidget* window, std::function<void()> step);
