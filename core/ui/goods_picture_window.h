#pragma once
// The goods picture window of order reception as the goods-code picker uses it: the picker
// previews each candidate in it and takes the picture shown from it.
#include <QPixmap>
#include <QPoint>
#include <QString>

class GoodsPictureWindow {
public:
    virtual ~GoodsPictureWindow() = default;
    // Sized to the picture and shown where the user left it (defaultPlace the first time);
    // without a file the default picture is loaded and the window hides.
    virtual void showPicture(const QString& file, const QPoint& defaultPlace) = 0;
    virtual QPixmap picture() const = 0;
};
