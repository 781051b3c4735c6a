#pragma once
// The library's own files: $XDG_CONFIG_HOME/utilbox/ (~/.config/utilbox/ when unset).
#include <QString>

namespace utilbox {

QString configFile(const QString& name);

} // namespace utilbox
