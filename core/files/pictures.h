#pragma once
// Pictures of riders, stores and goods: kept on the image server, cached in the picture
// folder, sized by their JPEG header.
#include <QString>

// The size found by the last GetJpegSize of a download or an upload; 0 when none was found.
extern int g_PhotoWidth;
extern int g_PhotoHeight;

// Picture kinds of the upload.
inline const QString kPhotoKindRider = QStringLiteral("0");
inline const QString kPhotoKindStore = QStringLiteral("1");
inline const QString kPhotoKindGoods = QStringLiteral("2");

// Picture names come from replies and input and become file names: anything that could
// leave the folder (separators, "." and "..", control characters) is not a picture name.
bool IsPlainFileName(const QString& name);

// Fetches urlBase + name + ".JPG" (size kind "BIG"), + "_S.JPG" (variant "0") or + "_A.JPG"
// into folder + name + ".JPG". localPath is that file when something arrived, else empty.
// False when the fetch failed or the name was refused; an old file that cannot be deleted
// ends the download quietly with an empty path.
bool DownloadPhoto(const QString& folder, const QString& name, const QString& urlBase, const QString& variant,
                   const QString& sizeKind, QString& localPath);

// A goods picture into the folder "GOODS" of the picture folder: the barcode's last three
// characters name the server folder, variant "2" (the "_A.JPG" picture) unless the size kind
// is "BIG". The local file, or "" when nothing came.
QString DownloadGoodsPicture(const QString& barcode, const QString& sizeKind);
