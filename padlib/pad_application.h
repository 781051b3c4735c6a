#pragma once
// The library's windows and waits need a QApplication on the calling thread. A Qt host's own
// is used as it is; any other host gets one on first need, kept until the process ends.
namespace zorvpad {

// False when the host runs only a QCoreApplication (no windows possible), or when there is
// no screen to open and no platform named (Qt would end the host's process instead).
bool EnsureApplication();

} // namespace zorvpad
