#pragma once
// The Tab key walks a form as it is seen: row by row from the top, each row from the left, and
// from the last control back round to the first. Forms whose panels are stacked at run time
// (shown, hidden and moved as the order's kind changes) would otherwise keep the order their
// parts were made in, and Tab would leave them for the windows around them.
#include <QList>

class QAbstractItemView;
class QWidget;

// The controls of each area in reading order, the areas one after another. A control is a
// widget inside an area that Tab may stop at and that lies in no other such widget (a combo
// box's or a spin box's own edit is not one).
QList<QWidget*> ControlsAsSeen(const QList<QWidget*>& areas);

// Where Tab (next) or Shift+Tab goes from the control given: the next control as seen that
// can take the focus now, round from the end to the start; null when none can or when the
// control given is none of the areas' controls.
QWidget* NextControlAsSeen(const QList<QWidget*>& areas, const QWidget* from, bool next);

// The memos of the area pass Tab on instead of typing it.
void LetMemosPassTab(QWidget* area);

// Tab walks the view's cells and, after its last cell, goes on to the control after the view in
// its form's order (Shift+Tab before the first cell, to the control before it) instead of
// wrapping round to the first cell for ever; the arrows still move between the cells.
void LetTabLeaveAtTheEnds(QAbstractItemView* view);
