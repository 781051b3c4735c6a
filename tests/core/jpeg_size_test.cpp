/*
 * Checks GetJpegSize against pictures encoded at known sizes and against files that hold no
 * readable frame header. Each test works in a temporary directory of its own, where the picture
 * helpers write the files. The size comes back through two int references, set beforehand to
 * values no case expects, so outputs left untouched are noticed. Failure has one form, a width and
 * height of 0.
 */
#include "core/files/jpeg_size.h"
#include "tests/core/picture_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class JpegSizeTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

struct EncodedCase {
    const char* name;
    QSize size;
    bool progressive;
    const char* comment;
};

TEST_F(JpegSizeTest, ReadsTheFrameHeaderOfBaselineAndProgressivePictures) {
    // Width and height differ in each case, so swapped fields would fail. Sizes above 255 need
    // both bytes of a field: 2049 is stored as 08 01.
    const EncodedCase cases[] = {
        {"baseline", {500, 394}, false, ""},
        {"progressive", {500, 395}, true, ""},
        {"tall progressive", {17, 1203}, true, ""},
        {"wide baseline", {2049, 3}, false, ""},
        // A comment segment ahead of the frame header has to be skipped.
        {"commented", {320, 240}, false, "촬영: 가맹점 사진, 2024"},
        {"commented progressive", {321, 241}, true, "goods picture"},
    };
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeJpeg(path(c.name), c.size, c.progressive, QString::fromUtf8(c.comment));
        ASSERT_FALSE(file.isEmpty());
        const QByteArray bytes = fileBytes(file);
        // FF C0 opens a baseline frame and FF C2 a progressive one; this proves the encoder wrote
        // the kind the case is named for.
        ASSERT_TRUE(bytes.contains(c.progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2)));
        int width = -1;
        int height = -1;
        GetJpegSize(file, width, height);
        EXPECT_EQ(width, c.size.width());
        EXPECT_EQ(height, c.size.height());
    }
}

TEST_F(JpegSizeTest, GivesNothingForFilesWithoutAReadableFrameHeader) {
    const QString good = writeJpeg(path("good.jpg"), {500, 394});
    ASSERT_FALSE(good.isEmpty());
    const QByteArray jpeg = fileBytes(good);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 2);
    ASSERT_FALSE(writePng(path("picture.png"), {500, 394}).isEmpty());

    // A segment's length counts its own two bytes, so 2 is the smallest valid one. The cut at
    // frame + 6 keeps marker, length, precision and half of the height.
    const struct {
        const char* name;
        QByteArray bytes; // empty: written by the step above
    } cases[] = {
        {"picture.png", {}},
        {"truncated before the frame", jpeg.left(frame - 3)},
        {"truncated inside the frame", jpeg.left(frame + 6)},
        {"only the start marker", QByteArray("\xFF\xD8", 2)},
        {"empty", QByteArray("")},
        // Lengths below 2 would step back or stand still: a damaged file must end the walk.
        {"zero length", QByteArray("\xFF\xD8\xFF\xE0\x00\x00\x00\x00\xFF\xC0", 10)},
        {"length one", QByteArray("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0\x00\x11", 10)},
        {"length past the end", QByteArray("\xFF\xD8\xFF\xE0\x7F\xFF\x00\x00", 8)},
        {"text", QByteArray("이 파일은 사진이 아닙니다")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        // Only the default-made array is null. QByteArray("") is empty but not null, so that case
        // does write a file of no bytes.
        if (!c.bytes.isNull())
            ASSERT_TRUE(writeBytes(file, c.bytes));
        int width = -1;
        int height = -1;
        GetJpegSize(file, width, height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

TEST_F(JpegSizeTest, MissingFileGivesNothing) {
    int width = 7;
    int height = 7;
    GetJpegSize(path("absent.jpg"), width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

} // namespace
