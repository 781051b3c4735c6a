#pragma once
// What the main window sets up once the login and the download are done: the branch
// selector, caller ID, the board's branch combo, the attendance window, the server's clock
// and the messenger.

// tmr_InitializationTimer.
void tmr_InitializationTimer();
