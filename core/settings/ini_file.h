#pragma once
// The program's INI files, read and written the way Windows' profile functions do:
// CP949 bytes on disk, section and key names compared without regard to case, values
// trimmed (one pair of enclosing quotes dropped), the first of duplicate sections or keys
// wins, and a write touches only its own line, so comments, blank lines, the order of
// keys and the other sections stay as they were. Every call reads the file again and
// every write reaches the disk at once, so two objects on one file never disagree.
// A missing file reads as empty (defaults); a write creates it.
#include <QByteArray>
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return fileName_; }
    bool fileExists() const;

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; the default when missing or not a number.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // Read as an integer: any value but 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    // Writes return false when the file cannot be written (nothing changes then).
    // A value is kept up to its first line break, which is all a reader gets back.
    bool WriteString(const QString& section, const QString& ident, const QString& value);
    bool WriteInteger(const QString& section, const QString& ident, int value);
    bool WriteBool(const QString& section, const QString& ident, bool value);

    // A section exists when it holds at least one key.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSections() const;
    // The section's key names in file order.
    QStringList ReadSection(const QString& section) const;
    // The section's entries as "key=value", values as ReadString gives them.
    QStringList ReadSectionValues(const QString& section) const;

    // Removes the section's header and every line up to the next section.
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& ident);

private:
    QString fileName_;
};

// The program's settings file "Velmor_env_Store.ini", opened by the main window.
extern IniFile* g_IniFile;
