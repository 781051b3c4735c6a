#pragma once
// Reading the library's INI files (Option.ini) as Windows profile files are read: sections and
// keys without regard to case, blanks around keys and values ignored, the Korean code page.
#include <QString>

namespace zorvpad {

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& fallback = QString());

} // namespace zorvpad
