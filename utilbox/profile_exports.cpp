// INI, registry and log routines of the utility library.
#include "utilbox/utilbox.h"

#include "core/settings/ini_file.h"
#include "core/text/vcl_color.h"
#include "utilbox/exported_text.h"
#include "utilbox/library_clock.h"
#include "utilbox/registry_store.h"

#include <QFile>
#include <limits>

using namespace utilbox;

namespace {

// The INI routines work only on a file that exists; they never create one.
std::optional<IniFile> existingIni(const char* iniPath) {
    IniFile ini(argText(iniPath));
    if (!ini.fileExists())
        return std::nullopt;
    return ini;
}

// False when the file is missing or the write fails; a missing file is not created.
bool writeIni(const char* iniPath, const char* section, const char* key, const QString& value) {
    auto ini = existingIni(iniPath);
    return ini && ini->WriteString(argText(section), argText(key), value);
}

// Appending creates a missing file but not its folder, and a file that can't be opened drops the
// message silently. The stamp comes from the library's clock, so it follows the server's time once
// that is set.
void appendLogLine(const char* message, const char* filePath) {
    QFile f(argText(filePath));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The message goes to the file byte for byte, as the caller wrote it.
    const QByteArray stamp = clockLocal().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    f.write("(" + stamp + ") " + argBytes(message) + "\r\n");
}

} // namespace

extern "C" {

// The default is used only in the lookup inside an existing file; without the file the result is
// empty, whatever the default.
const char* GetIniString(const char* iniPath, const char* section, const char* key,
                         const char* defaultValue) {
    const auto ini = existingIni(iniPath);
    return resultText(ini ? ini->ReadString(argText(section), argText(key), argText(defaultValue))
                          : QString());
}

bool SetIniString(const char* iniPath, const char* section, const char* key, const char* value) {
    return writeIni(iniPath, section, key, argText(value));
}

int32_t GetIniInteger(const char* iniPath, const char* section, const char* key, int32_t defaultValue) {
    const auto ini = existingIni(iniPath);
    // Without the file the result is 0, not defaultValue.
    return ini ? ini->ReadInteger(argText(section), argText(key), defaultValue) : 0;
}

bool SetIniInteger(const char* iniPath, const char* section, const char* key, int32_t value) {
    return writeIni(iniPath, section, key, QString::number(value));
}

// The default is a text like the stored value and is parsed the same way. A missing file or a text
// that is no colour gives the window colour.
int32_t GetIniColor(const char* iniPath, const char* section, const char* key, const char* defaultValue) {
    const auto ini = existingIni(iniPath);
    if (!ini)
        return kVclWindowColor;
    return vclColorFromText(ini->ReadString(argText(section), argText(key), argText(defaultValue)))
        .value_or(kVclWindowColor);
}

bool SetIniColor(const char* iniPath, const char* section, const char* key, const char* color) {
    // The colour is stored as given, unchecked; GetIniColor does the parsing.
    return writeIni(iniPath, section, key, argText(color));
}

// With mayCreate set, even this read can create the key, whose values then read as empty.
const char* GetRegistry(const char* keyPath, const char* valueName, bool mayCreate) {
    const QString key = argText(keyPath);
    if (!RegistryStore::openKey(key, mayCreate))
        return resultBytes(QByteArray());
    return resultText(RegistryStore::value(key, argText(valueName)));
}

// The result is empty whether or not the value was stored, so callers can't tell success from it.
const char* SetRegistry(const char* keyPath, const char* valueName, const char* value, bool mayCreate) {
    const QString key = argText(keyPath);
    if (RegistryStore::openKey(key, mayCreate))
        RegistryStore::setValue(key, argText(valueName), argText(value));
    return resultBytes(QByteArray());
}

void Log(const char* message, const char* filePath) {
    appendLogLine(message, filePath);
}

void Log_F(const char* message, const char* filePath) {
    appendLogLine(message, filePath);
}

// For "a\r\nb" the CR counts one line, the LF after it is passed over, and the unfinished "b" adds
// one more, giving 2. A file that can't be opened counts 0, as an empty one does.
int32_t Log_Cnt(const char* /*unused*/, const char* filePath) {
    QFile f(argText(filePath));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int32_t lines = 0;
    bool open = false; // a last line without its break still counts
    char previous = 0;
    char c = 0;
    while (f.getChar(&c)) {
        // CR, LF and CR LF each end one line.
        if (c == '\r' || (c == '\n' && previous != '\r')) {
            ++lines;
            open = false;
        } else if (c != '\n') {
            open = true;
        }
        previous = c;
    }
    return lines + (open ? 1 : 0);
}

int32_t GetFileSize(const char* filePath) {
    QFile f(argText(filePath));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Larger sizes are capped, not wrapped: a file of 3000000000 bytes reports 2147483647. So -1
    // always means the file could not be opened.
    return int32_t(std::min<qint64>(f.size(), std::numeric_limits<int32_t>::max()));
}

} // extern "C"
