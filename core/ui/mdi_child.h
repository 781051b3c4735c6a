#pragma once
// A window that the main window keeps among its MDI children once it is made (the sale
// screen): it sits in a sub-window of its own, made the first time, and closing the
// sub-window frees the window with it.
class QKeySequence;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The window's sub-window of the area, made when it has none; the caller shows it (normal
// or maximised) and activates it or another child.
QMdiSubWindow* mdiChildOf(QMdiArea* area, QWidget* window);
// The sub-window of a window that lives for the whole run (the order board): the user's close
// only minimises it, and the window goes on as it was; the close sequence at the program's
// end closes it for good. Made the first time, found again after.
QMdiSubWindow* lastingMdiChildOf(QMdiArea* area, QWidget* window);
// The key closes the sub-window as its title bar's close does, from wherever the keys are in
// it: every child that mdiChildOf makes closes by Ctrl+F4. The lasting board has none: it holds
// the order tabs the desk types in.
void closeSubWindowBy(QMdiSubWindow* sub, const QKeySequence& key);
// The control that had the keys in a child when the desk switched away by Ctrl+Tab has them
// again when the desk switches back to it.
void keepKeysThroughSwitches(QMdiArea* area);
// Brings the window in front of the area's other children; without an area it just shows.
void showMdiChild(QMdiArea* area, QWidget* window);
// Brings the window in front: its sub-window made the area's active child when it sits in
// one (as shown, maximised or not), then the main window raised and activated.
void bringWindowForward(QWidget* window);
