#pragma once
// The string values the registry routines keep, in an INI file of the library's own:
// one section per key path, one entry per value, "@" for a key's unnamed value. Key
// paths and value names compare without regard to case, as the registry's do.
#include <QString>

namespace utilbox {

class RegistryStore {
public:
    // $XDG_CONFIG_HOME/utilbox/HKEY_LOCAL_MACHINE.ini (~/.config when unset).
    static QString filePath();

    // Whether the key exists, creating it first when mayCreate is set.
    static bool openKey(const QString& keyPath, bool mayCreate);
    static QString value(const QString& keyPath, const QString& name);
    static void setValue(const QString& keyPath, const QString& name, const QString& value);
};

} // namespace utilbox
