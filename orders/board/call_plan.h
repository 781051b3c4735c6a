#pragma once
// What the board does with a ringing call from the caller-ID server, read from the master
// tables without windows: the service kind of the tab, what the order window is preset
// with, and the kind word the call is logged with.
#include <QString>

struct CallPreset {
    QString brCode;
    QString brName;
    QString stName;   // empty for a branch preset
    QString stCode;
};

struct ServerCallPlan {
    int serviceKind = 2;
    // Order agency and quick service: the branch selector is emptied, then given the dialled
    // number's branch when the number is a branch's.
    bool branchCall = false;
    bool hasPreset = false;
    CallPreset preset;
    // A store's number was dialled: the store goes into the deliverable-area window and the
    // two numbers into the telephone fields.
    bool storeNumberDialled = false;
    // The word the call is logged with; empty when it is not logged.
    QString kindWord;
};

// Numbers without dashes. storeUser: a user of levels 20 to 22.
ServerCallPlan planServerCall(const QString& dialledNo, const QString& callingNo, bool storeUser);
