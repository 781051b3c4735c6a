#pragma once
// The library a test preloads into the demo server to hold a write of an order open while a
// reader takes the clock in a later second and opens its snapshot (held_write.cpp).
#include <QString>
#include <QStringList>

// The environment that preloads it into a process; the file armPath, while it exists, arms the
// next read.
QStringList heldWriteEnvironment(const QString& armPath);
