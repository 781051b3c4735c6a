#pragma once
// The procedures that only read: the server answers them on its reader threads.
#include <QStringList>

class HandlerRegistry;

// Their names; each handler was checked to write nothing and to leave the session as it is.
const QStringList& readOnlyProcedures();
// Marks them in the registry; the names that name no registered procedure.
QStringList markReadOnlyProcedures(HandlerRegistry& registry);
