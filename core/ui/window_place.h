#pragma once
// Where windows stand. installWindowDrag moves a caption-less window by one of its widgets: a left-button press asks the
// window system to move it, and where it refuses (offscreen, no window manager) the
// window follows the mouse itself. A panel inside a window moves the same way within it.
class QWidget;

void installWindowDrag(QWidget* handle, QWidget* window);

// Centres a window on the primary screen.
void centreOnScreen(QWidget* window);
// Centres a window on the window that owns it (on the screen when it has none).
void centreOnOwner(QWidget* window);
