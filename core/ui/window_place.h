#pragma once
// Where windows stand. installWindowDrag moves a caption-less window by one of its widgets: a left-button press asks the
// window system to move it, and where it refuses (offscreen, no window manager) the
// window follows the mouse itself. A panel inside a window moves the same way within it.
class QPoint;
class QWidget;

void installWindowDrag(QWidget* handle, QWidget* window);

// Centres a window on the primary screen.
void centreOnScreen(QWidget* window);
// Centres a window on the window that owns it (on the screen when it has none).
void centreOnOwner(QWidget* window);

// Puts the window's outer corner (its frame's, as the system's forms place their windows) at
// the point, however often it is shown: before its first showing the window system has not
// framed it yet, and a window framed alike (the main window) tells how far in its client
// area will stand; a plain move() would put the client area there and the frame a title bar
// higher the first time only.
void moveFrameTo(QWidget* window, QPoint outerCorner, const QWidget* framedAlike);
