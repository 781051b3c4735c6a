/*
 * Draws simple JPEGs for fixed lists of rider, store and goods codes and puts them into the folder
 * tree that the image server reads. The code lists are built once, when the program loads, from
 * the demo_org numbering. ensureDemoPictures walks them and hands each target path to
 * writeIfMissing, which draws only what is not there yet. Folders and suffixes come from
 * image_layout, so a picture lands where a request for its code will look.
 */
#include "demo/web_server/demo_pictures.h"

#include "demo/server/demo_org.h"
#include "demo/web_server/image_layout.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace {
// The seeded riders that have a photo, after the fixed codes the picture tests use.
QStringList demoRiderCodes() {
    QStringList codes{QStringLiteral("W10001"), QStringLiteral("W10002"), QStringLiteral("W10003")};
    for (const QString& branch : demo_org::kDemoBranches)
        for (int n = 1; n <= demo_org::kRidersPerBranch; ++n)
            if (demo_org::riderHasPhoto(n))
                codes.append(demo_org::riderCode(branch, n));
    return codes;
}
} // namespace

const QStringList kDemoRiderCodes = demoRiderCodes();
const QStringList kDemoStoreCodes{QStringLiteral("S1001001"), QStringLiteral("S1001002")};
namespace {
// The fixed barcodes the picture tests use, then the first twelve goods of every kind by their
// barcode (the search list's picture key) and by their goods code (the order grid's).
QStringList demoGoodsCodes() {
    QStringList codes{QStringLiteral("8801000000011"), QStringLiteral("8801000000028"),
                      QStringLiteral("8801000000035")};
    // Each n adds one barcode per kind but only one goods code, so with two kinds n = 1 would add
    // three entries.
    for (int n = 1; n <= demo_org::kGoodsWithPicture; ++n) {
        for (int k = 1; k <= demo_org::kGoodsKinds; ++k)
            codes.append(demo_org::goodsBarcode(demo_org::goodsKind(k), n));
        codes.append(demo_org::goodsCode(n));
    }
    return codes;
}
} // namespace

const QStringList kDemoGoodsCodes = demoGoodsCodes();

namespace {

// Rider photos are portraits; store and goods pictures have the size the upload demands.
constexpr QSize kRiderSize{90, 120};
constexpr QSize kFullSize{500, 394};
constexpr QSize kSmallGoodsSize{250, 197};

// A plain drawing, different for every code, so pictures can be told apart on screen.
QImage drawPicture(const QSize& size, const QString& code, bool portrait) {
    // The hash only picks the hue: % 360 keeps it in the 0 to 359 that fromHsv accepts, so a hash
    // of 725 gives hue 5.
    const uint seed = qHash(code);
    const QColor base = QColor::fromHsv(int(seed % 360), 120, 220);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, base.lighter(130));
    background.setColorAt(1, base.darker(130));
    // A new QImage has undefined pixels, so the background must cover the whole rectangle before
    // the shapes go on top.
    painter.fillRect(image.rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(base.darker(200));
    const int w = size.width();
    const int h = size.height();
    if (portrait) {
        painter.drawEllipse(QRect(w / 4, h / 8, w / 2, w / 2));
        // At 90 x 120 the body starts at y = 60 + 7 = 67 and is 60 high, so it runs past the
        // bottom edge and is cut off there.
        painter.drawRoundedRect(QRect(w / 8, h / 2 + h / 16, w * 3 / 4, h / 2), w / 6, w / 6);
    } else {
        painter.drawEllipse(QRect(w / 5, h / 5, w * 3 / 5, h * 3 / 5));
        painter.setBrush(base.lighter(160));
        painter.drawEllipse(QRect(w * 2 / 5, h * 2 / 5, w / 5, h / 5));
    }
    return image;
}

bool writeIfMissing(const QString& path, const QSize& size, const QString& code, bool portrait) {
    // An existing file counts as success and is not opened, so a change to drawPicture shows only
    // after the old files are deleted.
    if (QFile::exists(path))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(85);
    return writer.write(drawPicture(size, code, portrait));
}

} // namespace

// Uses &= rather than &&, so one failed write does not stop the remaining pictures from being
// tried. The three kinds asked for are ones pictureKindOf knows, which is why its pointers are
// dereferenced unchecked.
bool ensureDemoPictures(const QString& root) {
    bool ok = true;
    const PictureKind& rider = *pictureKindOf(QStringLiteral("0"));
    const PictureKind& store = *pictureKindOf(QStringLiteral("1"));
    const PictureKind& goods = *pictureKindOf(QStringLiteral("2"));
    for (const QString& code : kDemoRiderCodes)
        ok &= writeIfMissing(pictureFolder(root, rider, code) + code + rider.smallSuffix +
                                 QStringLiteral(".JPG"),
                             kRiderSize, code, true);
    for (const QString& code : kDemoStoreCodes)
        ok &= writeIfMissing(pictureFolder(root, store, code) + code + store.smallSuffix +
                                 QStringLiteral(".JPG"),
                             kFullSize, code, false);
    // Goods get two files in one folder: 8801000000011 becomes goods/011/8801000000011_A.JPG at
    // 250 x 197 and goods/011/8801000000011.JPG at 500 x 394.
    for (const QString& code : kDemoGoodsCodes) {
        const QString folder = pictureFolder(root, goods, code);
        ok &= writeIfMissing(folder + code + goods.smallSuffix + QStringLiteral(".JPG"), kSmallGoodsSize,
                             code, false);
        ok &= writeIfMissing(folder + code + QStringLiteral(".JPG"), kFullSize, code, false);
    }
    return ok;
}
