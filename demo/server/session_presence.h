#pragma once
// Who is connected, by user: an edit lock lives only as long as its holder has a session, or
// comes back within a grace time (the client reconnects by itself after a dropped link).
#include "demo/server/db.h"

#include <QString>

// Longer than the client's own reconnect (three attempts of a few seconds, with its boxes), so
// a holder that comes back keeps its lock; short enough that a desk that died frees its orders.
inline constexpr int kDefaultLockGraceSecs = 5 * 60;

// At server start: nobody is connected; every user that holds a lock is gone from now on.
// graceSecs is kept as the server's setting lock_grace_secs.
void resetSessionPresence(Db& db, int graceSecs);
// A connection's user changed (login: "" -> id, end of the connection: id -> "").
void notePresence(Db& db, const QString& before, const QString& after);
// True when the user has had no session for longer than the grace time.
bool presenceExpired(Db& db, const QString& userId);

// Each login is a desk session of its own, named by a token, and an edit lock belongs to the
// desk session that took it: it lives as long as that session, or the grace time after it
// ended. A login opens one (a login again of the same user on its live link goes on as the
// same session); it inherits no lock and keeps none alive: the order's lock passes only with a
// load of the order (mayTakeOverLock).
QString newDeskToken();
// One line of the users' login record: a login that got its session, or a refusal.
void recordLoginEvent(Db& db, const QString& userId, const QString& event);
void openDeskSession(Db& db, const QString& token, const QString& userId, const QString& peer);
// The connection ended or logged in again.
void closeDeskSession(Db& db, const QString& token);
// True when the desk session ended longer than the grace time ago, or is not known, whoever
// else of its user is logged in.
bool deskSessionExpired(Db& db, const QString& token);
// True when the desk session has ended, has not expired and was the user's from the address:
// the desk whose link dropped, come back, may take its lock over by loading the order again
// (or give it up). One shop's desks share an address, so the load is what shows the taker has
// the order as it stands.
bool mayTakeOverLock(Db& db, const QString& token, const QString& userId, const QString& peer);
