#pragma once
// A program folder of its own for a test, with the settings file the program would open there
// as its shared one; the shared file is let go again when the folder goes.
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"

#include <QTemporaryDir>
#include <memory>

class ProgramHome {
public:
    // A test of the start-up leaves the settings file to the program, which opens it itself.
    enum class Settings { Open, LeftToProgram };

    explicit ProgramHome(Settings settings = Settings::Open) {
        if (!folder.isValid())
            return;
        setPathGlobals(folder.path());
        if (settings == Settings::LeftToProgram)
            return;
        ini = std::make_unique<IniFile>(g_IniPath);
        g_IniFile = ini.get();
    }
    ~ProgramHome() {
        if (ini && g_IniFile == ini.get())
            g_IniFile = nullptr;
    }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    bool isValid() const { return folder.isValid(); }
    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> ini;
};
