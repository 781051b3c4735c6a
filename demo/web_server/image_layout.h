#pragma once
// Where the image server keeps each kind of picture: "/images/" + the kind's folder + "/" +
// the last characters of the code + "/" + the code and a suffix. The web stand-in serves
// this tree and the photo-upload stand-in files received pictures into it.
#include <QString>

struct PictureKind {
    QString folder;      // "worker", "store", "goods"
    int tailChars;       // characters of the code that name the sub-folder
    QString smallSuffix; // the picture the windows show: "_S" for riders, "_A" otherwise
};

// The upload's kind "0", "1" or "2"; nullptr for any other kind.
const PictureKind* pictureKindOf(const QString& kind);
// root + "/" + folder + "/" + tail of code + "/"
QString pictureFolder(const QString& root, const PictureKind& kind, const QString& code);
