#pragma once
// Where the order window's lookup windows open the first time any order window shows: beside
// the board's order panel, inside the main window, and the deliverable-dong window at the
// place the user last left it when there is one.
#include <QRect>

class QWidget;
class Tfrm_JON30;

struct LookupPlacement {
    QRect area;   // the main window: no lookup window opens outside it
    int right;    // the lookup windows end here, at the board's order panel
    int top;      // and start this far down
};

// The window at the wanted top-left, moved back inside the area where it would stick out.
void placeInside(QWidget* window, int left, int top, const QRect& area);

// The kept place (INI FRMJON30) with the neighbourhood grid's kept height; without a kept
// place, beside the order panel like the other lookup windows.
void placeDongWindow(Tfrm_JON30& window, const LookupPlacement& placement);
