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
// The started process's id goes to pid when one is given.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   qint64* pid = nullptr);

// Handles events until the process has ended (returns at once when it has ended already):
// woken by the process's end itself, not by looking at it again and again.
void WaitForProcessEnd(qint64 pid);

using ProgramStarter = std::function<bool(const QString& program, const QString& workingFolder)>;
// Null puts the real start back.
void setProgramStarter(ProgramStarter starter);
