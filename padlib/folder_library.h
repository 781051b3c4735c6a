#pragma once
// The card firm's libraries are loaded by file name from one folder (the host program's)
// and freed again when the signature window goes.
#include <QFunctionPointer>
#include <QString>

class QLibrary;

namespace zorvpad {

// The folder with a trailing "/".
QString WithSlash(const QString& folder);

// Lives as a global: what is still loaded when the process ends is left to the end of the
// process, never unloaded by a static destructor after Qt has gone.
class FolderLibrary {
public:
    // Frees what was loaded before; false when the file cannot be loaded.
    bool load(const QString& folder, const char* file);
    void free();
    // nullptr when nothing is loaded or the entry is missing.
    QFunctionPointer resolve(const char* entry) const;

private:
    QLibrary* library_ = nullptr;
};

} // namespace zorvpad
