/*
 * Maps an upload kind to its folder rule and builds the folder for a code, so that S1001001 of
 * kind "1" goes to store/001/ below root.
 */
#include "demo/web_server/image_layout.h"

#include <QDir>

const PictureKind* pictureKindOf(const QString& kind) {
    static const PictureKind rider{QStringLiteral("worker"), 2, QStringLiteral("_S")};
    static const PictureKind store{QStringLiteral("store"), 3, QStringLiteral("_A")};
    static const PictureKind goods{QStringLiteral("goods"), 3, QStringLiteral("_A")};
    if (kind == QLatin1String("0"))
        return &rider;
    if (kind == QLatin1String("1"))
        return &store;
    if (kind == QLatin1String("2"))
        return &goods;
    return nullptr;
}

// A code shorter than tailChars is used whole as the sub-folder name.
QString pictureFolder(const QString& root, const PictureKind& kind, const QString& code) {
    return QDir(root).filePath(kind.folder + QLatin1Char('/') + code.right(kind.tailChars)) +
           QLatin1Char('/');
}
