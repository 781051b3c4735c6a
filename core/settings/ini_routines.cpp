/*
 * Each call opens its own IniFile on the given path and tests for the file first, because
 * WriteString alone would create a missing one.
 */
#include "core/settings/ini_routines.h"

#include "core/settings/ini_file.h"
#include "core/text/vcl_color.h"

qint32 ReadIniColor(const QString& iniPath, const QString& section, const QString& key,
                    const QString& defaultText) {
    const IniFile ini(iniPath);
    if (!ini.fileExists())
        return kVclWindowColor;
    const QString text = ini.ReadString(section, key, defaultText);
    const auto color = vclColorFromText(text);
    // An unreadable defaultText ends here just as unreadable text from the file does.
    if (!color)
        throw IniColorError(text);
    return *color;
}

bool WriteIniValue(const QString& iniPath, const QString& section, const QString& key, const QString& value) {
    IniFile ini(iniPath);
    return ini.fileExists() && ini.WriteString(section, key, value);
}
