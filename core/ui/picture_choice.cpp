/*
 * Asks for a picture file, checks its size and loads an accepted one into the label.
 */
#include "core/ui/picture_choice.h"

#include "core/session/message_box.h"
#include "core/ui/dialog_seams.h"
#include "core/ui/widget_routines.h"

#include <QFileInfo>

QString PictureFileFilter() {
    return QStringLiteral("All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)");
}

QString ChoosePictureFile(QWidget* owner, QLabel* picture) {
    const QString file = ChooseOpenFile(QString(), QString(), PictureFileFilter(), owner);
    if (file.isEmpty())
        return {};
    // The limit itself passes: 1048576 bytes are accepted, 1048577 are refused before the label is
    // touched.
    if (QFileInfo(file).size() > kMaxPictureBytes) {
        ShowMessageBox(QStringLiteral("파일 사이즈가 너무 큽니다."), kBoxInfo);
        return {};
    }
    LoadPictureOrDefault(file, picture);
    return file;
}
