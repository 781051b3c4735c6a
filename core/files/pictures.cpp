/*
 * Fetches pictures into local files and records their JPEG size in two shared globals.
 * DownloadPhoto checks the name, clears away the old file, streams the server's answer into a new
 * one and measures it once closed. DownloadGoodsPicture prepares the folder and address for it and
 * passes on only the resulting path.
 */
#include "core/files/pictures.h"

#include "core/link/http_client.h"
#include "core/files/jpeg_size.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"

#include <QDir>

#include <QFile>
#include <QUrl>

int g_PhotoWidth = 0;
int g_PhotoHeight = 0;

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both slashes are refused on every platform, since a backslash separates folders on
        // Windows only.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

namespace {

QString remoteSuffix(const QString& variant, const QString& sizeKind) {
    if (sizeKind == QLatin1String("BIG"))
        return QStringLiteral(".JPG");
    return variant == QLatin1String("0") ? QStringLiteral("_S.JPG") : QStringLiteral("_A.JPG");
}

} // namespace

bool DownloadPhoto(const QString& folder, const QString& name, const QString& urlBase, const QString& variant,
                   const QString& sizeKind, QString& localPath) {
    localPath.clear();
    // No name means there is no picture to fetch, which counts as success with an empty path.
    if (name.isEmpty())
        return true;
    if (!IsPlainFileName(name))
        return false;
    const QString file = folder + name + QStringLiteral(".JPG");
    if (QFile::exists(file) && !QFile::remove(file))
        return true;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QString url =
        urlBase + QString::fromLatin1(QUrl::toPercentEncoding(name + remoteSuffix(variant, sizeKind)));
    // The result and the path are independent: a fetch that breaks off after some bytes returns
    // false but still sets localPath.
    const bool fetched = HttpGetToStream(url, out);
    const qint64 size = out.size();
    out.close();
    // Measured after closing, when the buffered bytes have reached the file.
    GetJpegSize(file, g_PhotoWidth, g_PhotoHeight);
    if (size > 0)
        localPath = file;
    return fetched;
}

QString DownloadGoodsPicture(const QString& barcode, const QString& sizeKind) {
    const QString folder = g_ImagePath + QStringLiteral("GOODS/");
    QDir().mkpath(folder);
    QString file;
    DownloadPhoto(folder, barcode, ImageUrlBase(QStringLiteral("goods"), barcode, 3), kPhotoKindGoods, sizeKind, file);
    return file;
}
