#pragma once
// Where core must reach windows that are built on top of it. Each hook does nothing
// until the window that owns the action registers it.
#include <functional>

struct CoreHooks {
    std::function<void(int index)> socketLogin;        // the login's request after every connect
    std::function<void()> clearStatusMessage;          // the fifth panel of the main window's status bar
    std::function<void()> stopMessagePoll;             // the main window's tmrMsg
    std::function<void()> stopBoardTimers;             // the board's tmr_search, tmr_dis, tmr_dis_check
    std::function<void()> resetBoardRefresh;           // the board's cb_UpDate back to manual refresh
};

extern CoreHooks g_CoreHooks;

inline void callHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

// Ends the program from anywhere, also from inside nested modal loops, without the
// close sequence: open dialogs are closed and every event loop is left.
void EndProgram();
using EndProgramHandler = std::function<void()>;
void setEndProgramHandler(EndProgramHandler handler);   // tests record the call instead
bool programEnding();
void resetProgramEnding();
