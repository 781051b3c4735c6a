/*
 * Keeps a picture that is either null or 32-bit RGB, so strokes can be painted on it directly, and
 * reduces it to one bit per pixel only in the saved copy.
 */
#include "padlib/sign_picture.h"

#include <QPainter>
#include <QPen>

namespace zorvpad {

void SignPicture::clear(QSize panel) {
    image_ = QImage(panel, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void SignPicture::drop() {
    image_ = QImage();
}

void SignPicture::drawLine(QPoint from, QPoint to, QSize panel) {
    if (image_.isNull())
        clear(panel);
    QPainter painter(&image_);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(from, to);
}

bool SignPicture::loadBmp(const QByteArray& bmp) {
    // Decoded into a local first, so unreadable data leaves the current picture as it was.
    QImage decoded;
    if (!decoded.loadFromData(bmp, "BMP"))
        return false;
    // Strokes may still be drawn over it, which a one-bit image does not take.
    image_ = decoded.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool SignPicture::saveMonoBmp(const QString& path) const {
    if (image_.isNull())
        return false;
    const QImage mono = image_.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    return mono.save(path, "BMP");
}

} // namespace zorvpad
