/*
 * Hashes the user name and a folder into a short, repeatable token.
 */
#include "platform/user_scope.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

QString userName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

} // namespace

QString userFolderHash(const QString& folder) {
    // A relative and an absolute spelling of one folder agree; symbolic links are not resolved.
    const QByteArray scope = (userName() + QLatin1Char('|') + QDir(folder).absolutePath()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(scope, QCryptographicHash::Sha1).toHex().left(16));
}
