#pragma once
// The running processes by executable name, as a process snapshot lists them: the
// client waits for an outside program to end by looking for its name.
#include <QStringList>

// The executable names of the processes that are running now; processes that have
// ended but were not yet reaped by their parent count as ended.
QStringList runningProcessNames();
