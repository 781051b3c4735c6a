#pragma once
// The calls of a screen that tells the desk what went wrong. A refused or malformed page is
// told by the request helper, as the call says; a call the link did not send at all (another
// request in flight, requests switched off, the link gone) is told here, in the receive-error
// box, the same on every screen.
#include "core/link/request.h"

// Runs the call; when it was not sent, shows the receive-error box. The caller then only stops.
ProcResult RunDeskProc(const ProcCall& call);
