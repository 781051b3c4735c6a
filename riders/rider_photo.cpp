/*
 * Makes sure the local picture folder exists, then downloads one rider's photo into it and returns
 * the path the download reported.
 */
#include "riders/rider_photo.h"

#include "core/files/pictures.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"

#include <QDir>

QString DownloadRiderPhoto(const QString& riderCode) {
    const QString folder = g_ImagePath + QStringLiteral("WORKER/");
    QDir().mkpath(folder);
    QString local;
    DownloadPhoto(folder, riderCode, ImageUrlBase(QStringLiteral("worker"), riderCode, 2), QStringLiteral("0"),
                  QString(), local);
    return local;
}
