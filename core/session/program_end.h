#pragma once
// Ending the program from anywhere, and the one helper for optional callbacks.
#include <functional>

// Runs a callback that its owner may have left empty.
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
