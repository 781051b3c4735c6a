/*
 * Makes picture files for tests and moves raw bytes in and out of files. Both picture writers go
 * through one helper that creates the folder and encodes a painted image. Failure shows only in
 * the result: an empty path, an empty array or false.
 */
#include "tests/core/picture_files.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace {

QImage testImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    // Every seventh row carries a colour ramp over the plain fill; the remainder by 256 keeps each
    // channel within a byte.
    for (int y = 0; y < size.height(); y += 7)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return image;
}

bool writeImage(const QString& path, QSize size, const char* format, bool progressive,
                const QString& comment) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, format);
    writer.setProgressiveScanWrite(progressive);
    if (!comment.isEmpty())
        writer.setText(QStringLiteral("Description"), comment);
    return writer.write(testImage(size));
}

} // namespace

QString writeJpeg(const QString& path, QSize size, bool progressive, const QString& comment) {
    return writeImage(path, size, "jpeg", progressive, comment) ? path : QString();
}

QString writePng(const QString& path, QSize size) {
    return writeImage(path, size, "png", false, {}) ? path : QString();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing file and an empty one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A partial write counts as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
