#pragma once
// The notice button and the web login of the main window: the web window Tfrm_WEB opens as
// an MDI child of the main window, and the user is logged in on the notice pages in it.

// The toolbar button 공지: brings the web window forward or creates it, then logs in.
void btnMainNoticeClick();
// The notice page of a counsellor's start: in front, unless a ring or the user opened an order
// tab before it came, which stays in front with the page behind it.
void startNoticePage();
// Creates the web window when it is missing (without showing it) and posts the login form.
void proc_WebLogin();
