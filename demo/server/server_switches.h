#pragma once
// The switches tests and the demo set in server_settings while the server runs: maintenance,
// a full disk (disk_fault.h) and a one-shot fault of the next reply of a procedure. Every call
// asks for them, and they change only when something is written to the database, so they are
// read again only when its write mark has moved since the last read.
#include "demo/server/db.h"

#include <QString>
#include <optional>

class ServerSwitches {
public:
    struct Values {
        bool maintenance = false;
        bool diskFull = false;
        QString oneShotFault;   // "PROC kind N", empty when none is set
    };
    // The switches as they stand at `now` (a write mark just read from db), read again when the
    // mark differs from the one they were read at; a full disk is switched on or off with them.
    const Values& at(Db& db, const Db::WriteMark& now);
    // As last read: every call reads them as it is taken, so they hold whatever was written
    // before the call under way came.
    const Values& current() const { return values_; }
    // The one-shot fault was used up (and deleted from server_settings).
    void oneShotTaken() { values_.oneShotFault.clear(); }

private:
    std::optional<Db::WriteMark> readAt_;
    Values values_;
};
