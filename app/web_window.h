#pragma once
// The notice button and the web login of the main window: the web window Tfrm_WEB opens as
// a window of its own over the main window's MDI area, and the user is logged in on the
// notice pages in it.

// The toolbar button 공지: brings the web window forward or creates it, then logs in.
void btnMainNoticeClick();
// Creates the web window when it is missing (without showing it) and posts the login form.
void proc_WebLogin();

class QWidget;
// Runs step once the window has been drawn on the screen for the first time (at once when it
// has no screen window): the start-up's web steps start the browser engine, the slowest part
// of a start, so the main window is drawn first and they follow it.
void runOnceDrawn(QWidget* window, void (*step)());
