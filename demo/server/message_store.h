#pragma once
// The demo server's own commands on its messages and users, run from the command line.
#include "demo/server/db.h"

// Posts a message to a user; returns its article number, or 0 when the user does not exist.
// A message that takes a reply is of kind "5", with the notice page as its reply address.
int postDemoMessage(Db& db, const QString& userId, const QString& text, bool takesReply = false);
// Revokes a user's access: the next message poll of the user ends the client. False when unknown.
bool revokeDemoUser(Db& db, const QString& userId);
