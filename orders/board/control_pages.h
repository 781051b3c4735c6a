#pragma once
// The two control pages of the web server's map that the board's side opens: the riders' map
// (기사관제, the rider board's button) here; an order's start and arrival is the board popup's
// pm_StartEndViewClick.
class QWidget;

// The riders' map window "Tfrm_WOR16", made once with owner the main window, at the size kept
// in the settings, with the user's codes posted to "programs/map/driverView.asp".
void btnWorkWhereClick(QWidget* mainWindow);
