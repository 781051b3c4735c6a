/*
 * Builds the path of a library file, without creating the folder or checking it.
 */
#include "utilbox/config_folder.h"

#include <QStandardPaths>

namespace utilbox {

QString configFile(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/utilbox/") + name;
}

} // namespace utilbox
