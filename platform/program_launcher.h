#pragma once
// Starting an outside program the way the shell's "open" does: no arguments, its own normal
// window, and nobody waiting for it. Tests put a starter of their own in, so no program runs.
#include <QString>
#include <functional>

// False when the program could not be started.
bool StartProgram(const QString& program, const QString& workingFolder);

using ProgramStarter = std::function<bool(const QString& program, const QString& workingFolder)>;
// Null puts the real start back.
void setProgramStarter(ProgramStarter starter);
