#pragma once
// A window that the main window keeps among its MDI children once it is made (the sale
// screen): it sits in a sub-window of its own, made the first time, and closing the
// sub-window frees the window with it.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The window's sub-window of the area, made and shown when it has none; new ones open
// behind nothing in particular, so a caller that wants another child in front activates it.
QMdiSubWindow* mdiChildOf(QMdiArea* area, QWidget* window);
// Brings the window in front of the area's other children; without an area it just shows.
void showMdiChild(QMdiArea* area, QWidget* window);
