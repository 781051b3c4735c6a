#pragma once
// The library a test preloads into a stand-in whose threads hand their work to another thread
// and let go of it late, as a thread descheduled right after it posted does (late_release.cpp).
#include <QString>
#include <QStringList>

// The environment that preloads it into a process, letting go `ms` after each hand-over.
QStringList lateReleaseEnvironment(int ms);
