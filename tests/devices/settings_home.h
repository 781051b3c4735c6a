#pragma once
// A program folder of its own for a settings test, with the settings file the main window
// would open there as the program's shared one.
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"

#include <QTemporaryDir>
#include <memory>

class SettingsHome {
public:
    SettingsHome() {
        if (!folder.isValid())
            return;
        setPathGlobals(folder.path());
        ini = std::make_unique<IniFile>(g_IniPath);
        g_IniFile = ini.get();
    }
    ~SettingsHome() { g_IniFile = nullptr; }
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> ini;
};
