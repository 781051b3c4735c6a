#pragma once
// 사진찾기 of the editors that keep a picture (riders, stores): a JPEG or bitmap file of at most
// one megabyte, shown at once and uploaded only when the editor saves.
#include <QString>

class QLabel;
class QWidget;

constexpr qint64 kMaxPictureBytes = 1048576;

// The filter of the picture file dialog.
QString PictureFileFilter();
// Asks for a picture file; a file over the limit is refused with a box. The chosen file is
// shown in the picture label and returned; "" when nothing was chosen or it was refused, and
// then the label is left as it was.
QString ChoosePictureFile(QWidget* owner, QLabel* picture);
