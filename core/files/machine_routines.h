#pragma once
// What the program asks of the machine: its own version, the adapter address, folders.
#include "core/session/velmor_error.h"
#include <QString>

// The version of the program file: true with the program's own version numbers when the
// file is the running program; false and all four 0 for any other file (this platform's
// executables carry no version block of their own).
bool GetFileVersionParts(const QString& fileName, quint16& major, quint16& minor, quint16& release,
                         quint16& build);
// The first adapter's hardware address as six upper-case hex pairs joined by "-"; "" when there is none.
QString GetMacAddress();

class FolderCreateError : public VelmorError {
public:
    explicit FolderCreateError(const QString& folder)
        : VelmorError(QStringLiteral("cannot create ") + folder), path(folder) {}
    QString path;
};
// Creates the folder (one level) when it does not exist; throws FolderCreateError when it cannot.
void EnsureFolder(const QString& folder);
