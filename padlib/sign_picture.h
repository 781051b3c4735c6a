#pragma once
// The picture of the pad link: white at the panel's size when cleared, the customer's pen
// strokes drawn on it in the panel's coordinates, replaced by the decoded signature bitmap.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace zorvpad {

class SignPicture {
public:
    void clear(QSize panel);
    // No bitmap at all until the next clear, stroke or decoded signature.
    void drop();
    // A stroke on an empty picture starts a white one at the panel's size first.
    void drawLine(QPoint from, QPoint to, QSize panel);
    bool loadBmp(const QByteArray& bmp);
    // One bit per pixel, replacing any file at the path.
    bool saveMonoBmp(const QString& path) const;

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace zorvpad
