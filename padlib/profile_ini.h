#pragma once
// The library's INI files (Option.ini, Zorv.ini) as Windows profile files are read and
// written: sections and keys without regard to case, blanks around keys and values ignored,
// the Korean code page, and a write that keeps the rest of the file as it was.
#include <QString>

namespace zorvpad {

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& fallback = QString());
// Replaces the key's value in its section, or adds the key (and the section) when missing;
// creates the file when there is none. The file is written through at once.
bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

} // namespace zorvpad
