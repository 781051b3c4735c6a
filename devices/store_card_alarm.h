#pragma once
// A store user's two card alarms on the server: a message when a card payment of the store is
// approved, and one when it is cancelled. The settings window's alarm save sends them.
#include <QString>

// approval and cancel are "Y" or "N". False when the server did not take them (a message said
// why, unless the request could not be sent at all).
bool proc_StCardAlarmSave(const QString& approval, const QString& cancel);
