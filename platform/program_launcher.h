#pragma once
// Starting an outside program the way the shell's "open" does: no arguments, its own normal
// window, and nobody waiting for it. Tests put a starter of their own in, so no program runs.
#include <QString>
#include <QStringList>
#include <functional>

// False when the program could not be started.
bool StartProgram(const QString& program, const QString& workingFolder);

// Starts the program in a session of its own, nobody waiting for it; false when it could not
// be started. The program's memory is not copied for the start (a fork of a client that holds
// tens of megabytes costs a noticeable part of a second), and the ended program is reaped.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder);

using ProgramStarter = std::function<bool(const QString& program, const QString& workingFolder)>;
// Null puts the real start back.
void setProgramStarter(ProgramStarter starter);
