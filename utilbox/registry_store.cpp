/*
 * Keeps registry-like string values in one INI file, a section for each key. Every access builds
 * its own IniFile on the same path, so no state is held here between calls. Key paths and value
 * names pass through the same two helpers for reading and writing, which keeps both on the same
 * entry.
 */
#include "utilbox/registry_store.h"

#include "core/settings/ini_file.h"
#include "utilbox/config_folder.h"

#include <QDir>
#include <QFileInfo>

namespace utilbox {

namespace {

const QString kUnnamedValue = QStringLiteral("@");

// Gives one spelling to a key: "/Software/App/" becomes "Software\App". Doubled separators inside
// the path stay.
QString section(const QString& keyPath) {
    QString key = keyPath;
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

QString entry(const QString& name) {
    return name.isEmpty() ? kUnnamedValue : name;
}

IniFile store() {
    return IniFile(RegistryStore::filePath());
}

} // namespace

QString RegistryStore::filePath() {
    return configFile(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
}

bool RegistryStore::openKey(const QString& keyPath, bool mayCreate) {
    IniFile ini = store();
    if (ini.SectionExists(section(keyPath)))
        return true;
    if (!mayCreate)
        return false;
    // A key always holds its unnamed value, so writing it empty makes the key.
    QDir().mkpath(QFileInfo(filePath()).absolutePath());
    return ini.WriteString(section(keyPath), kUnnamedValue, QString());
}

QString RegistryStore::value(const QString& keyPath, const QString& name) {
    return store().ReadString(section(keyPath), entry(name), QString());
}

void RegistryStore::setValue(const QString& keyPath, const QString& name, const QString& value) {
    store().WriteString(section(keyPath), entry(name), value);
}

} // namespace utilbox
