#pragma once
// What the main window sets up once the login and the download are done: the branch
// selector, caller ID, the board's branch combo, the attendance window, the server's clock
// and the messenger.

// tmr_InitializationTimer.
void tmr_InitializationTimer();

// Runs the event loop for ms milliseconds, so the client's other timers and handlers run.
void pumpEventsFor(int ms);
