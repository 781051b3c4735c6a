#pragma once
// Closing the main window: the quit question, the logout, the messenger, caller ID, the
// shared lists and the standing windows, then the link.

// False keeps the main window open.
bool FormCloseQuery();
void FormClose();
bool proc_FormCloseInitial();
bool proc_LogoutWithNotice();

// True once the close sequence has freed the link: no poll runs any more.
bool closeSequenceRan();
// Tests: routines run again after a close sequence.
void resetCloseState();
