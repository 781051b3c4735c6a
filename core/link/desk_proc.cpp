/*
 * Hands RunProc's result back unchanged, after the box when sent is false.
 */
#include "core/link/desk_proc.h"

ProcResult RunDeskProc(const ProcCall& call) {
    ProcResult result = RunProc(call);
    if (!result.sent)
        ShowMessageBox(kReceiveError, kBoxError);
    return result;
}
