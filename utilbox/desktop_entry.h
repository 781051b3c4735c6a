#pragma once
// A shortcut written as a freedesktop.org desktop entry (.desktop file, UTF-8).
#include <QString>

namespace utilbox {

struct DesktopEntry {
    QString name;
    QString comment;
    QString target;
    QString arguments;
    QString workingFolder;
    QString iconFile;
    int iconIndex = 0;
    unsigned hotKey = 0;
    int showCommand = 0;
};

// Writes the entry to path (replacing a file there) and marks it executable, as launchers need.
bool writeDesktopEntry(const DesktopEntry& entry, const QString& path);

} // namespace utilbox
