#pragma once
// An order as one desk session loaded it for editing. The update that follows is checked
// against what that desk saw, never against what the call says it saw, and a session that
// never loaded the order writes nothing to it.
#include <QString>

struct EditLoad {
    QString deskToken;   // the login that loaded it: a later login on the connection loaded nothing
    QString status;      // the status the order stood at when it was loaded
    quint64 sequence = 0;  // the order of the loads, so the oldest goes first past the bound
};
