#pragma once
// Opening a file or page with the program the desktop registered for it, as the shell's
// "open" does. Tests put an opener of their own in, so no program starts.
#include <QUrl>
#include <functional>

// False when no program of the desktop took it.
bool OpenWithDesktop(const QUrl& url);

using DesktopOpener = std::function<bool(const QUrl& url)>;
// Null puts the desktop's own back.
void setDesktopOpener(DesktopOpener opener);
