/*
 * Compares file names with the running program, turns the built-in version text into numbers, and
 * picks a hardware address out of the list networkAdapters returns.
 */
#include "core/files/machine_routines.h"

#include "core/files/network_adapters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kMacBytes = 6;

QList<quint16> programVersionParts() {
    QList<quint16> parts;
    for (const QString& p : QStringLiteral(VELMOR_VERSION).split(QLatin1Char('.')))
        parts.append(quint16(p.toUShort()));
    // Pads or cuts the list to four, so the caller can index 0 to 3: "2.5" gives 2, 5, 0, 0.
    parts.resize(4, 0);
    return parts;
}

} // namespace

bool GetFileVersionParts(const QString& fileName, quint16& major, quint16& minor, quint16& release,
                         quint16& build) {
    major = minor = release = build = 0;
    const QString file = QFileInfo(fileName).canonicalFilePath();
    // The canonical path of a file that does not exist is empty, hence the first test; links and
    // relative names are resolved on both sides before they are compared.
    if (file.isEmpty() || file != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return false;
    const QList<quint16> parts = programVersionParts();
    major = parts[0];
    minor = parts[1];
    release = parts[2];
    build = parts[3];
    return true;
}

QString GetMacAddress() {
    for (const NetworkAdapter& adapter : networkAdapters()) {
        // Adapters without a six-byte address are passed over, so the first listed one need not be
        // the one reported.
        if (adapter.hardwareAddress.size() != kMacBytes)
            continue;
        return QString::fromLatin1(adapter.hardwareAddress.toHex('-').toUpper());
    }
    return QString();
}

void EnsureFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkdir(folder))
        throw FolderCreateError(folder);
}
