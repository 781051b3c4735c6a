// The stand-in signature library, loaded as the pad library loads it.
#include "demo/zorv_sign/vtr_sign_format.h"
#include "padlib/sign_library.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

// 32 characters, the full key length; the short key further down is padded to the same length.
const QByteArray kKey = "87654321017090507045240317090507";

// QByteArray copies the bytes, so the result outlives the local vector.
QByteArray signBytes(const std::string& key, const std::vector<vtrsign::Stroke>& strokes) {
    const std::vector<uint8_t> s = vtrsign::encode(key, strokes);
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// Each stroke runs from its first point to its second on a grid of 128 by 64, so 127 and 63 are
// the last valid coordinates.
const std::vector<vtrsign::Stroke> kStrokes = {
    {0, 0, 127, 0}, {127, 0, 127, 63}, {10, 50, 60, 10}, {60, 10, 100, 50}, {5, 32, 120, 32}};

// The loaded library is state shared by the whole process, so each test loads it and frees it
// again.
class SignLibrary : public ::testing::Test {
protected:
    void SetUp() override { LoadSignLibrary(QStringLiteral(ZORV_SIGN_DIR)); }
    void TearDown() override { FreeSignLibrary(); }
};

TEST_F(SignLibrary, DecodesIntoA128By64OneBitBmp) {
    ASSERT_TRUE(SignLibraryLoaded());
    QByteArray bmp;
    ASSERT_EQ(DecryptSign(kKey, signBytes(kKey.toStdString(), kStrokes), &bmp), kSignBmpSize);
    ASSERT_EQ(bmp.size(), kSignBmpSize);
    EXPECT_TRUE(bmp.startsWith("BM"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(bmp, "BMP"));
    EXPECT_EQ(image.size(), QSize(128, 64));
    EXPECT_EQ(image.depth(), 1);
    EXPECT_EQ(image.pixelColor(64, 0), Qt::black);   // top edge
    EXPECT_EQ(image.pixelColor(127, 40), Qt::black); // right edge
    EXPECT_EQ(image.pixelColor(60, 10), Qt::black);  // tip of the V
    EXPECT_EQ(image.pixelColor(90, 32), Qt::black);  // the cross line
    // The V's left arm passes x = 30 at y = 34, well below this point. With the rows upside down,
    // the top edge would be missing above and the corner below would be black.
    EXPECT_EQ(image.pixelColor(30, 20), Qt::white);
    EXPECT_EQ(image.pixelColor(0, 63), Qt::white);
}

TEST_F(SignLibrary, RefusesWhatItCannotDecode) {
    const QByteArray good = signBytes(kKey.toStdString(), kStrokes);
    // Each case spoils one thing only. The stroke off the grid ends at x = 128, one past the last
    // column, among five strokes as in the good signature.
    const struct {
        const char* name;
        QByteArray key;
        QByteArray sign;
    } cases[] = {
        {"another transaction's key", "00000000000000000000000000000000", good},
        {"cut short", kKey, good.chopped(1)},
        {"one byte too many", kKey, good + 'x'},
        {"off the grid", kKey,
         signBytes(kKey.toStdString(),
                   {{0, 0, 128, 0}, {1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}})},
        {"too short to be one", kKey, "ZS"},
    };
    for (const auto& c : cases) {
        // A refusal must leave the caller's array as it was.
        QByteArray bmp = "untouched";
        EXPECT_LT(DecryptSign(c.key, c.sign, &bmp), 0) << c.name;
        EXPECT_EQ(bmp, "untouched") << c.name;
    }
}

TEST_F(SignLibrary, ShortKeyIsBlankPadded) {
    QByteArray bmp;
    // The signature is made with the bare "ABC" and read with the key filled up to 32 characters.
    EXPECT_EQ(DecryptSign("ABC" + QByteArray(29, ' '), signBytes("ABC", kStrokes), &bmp), kSignBmpSize);
}

// Only the folder the host names counts: a library in the current folder is not picked up.
TEST(SignLibraryLoading, OnlyFromTheNamedFolder) {
    QTemporaryDir empty;
    const QString before = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(ZORV_SIGN_DIR));
    LoadSignLibrary(empty.path());
    // Restored before the first check, so that a failure cannot leave later tests in another
    // folder.
    QDir::setCurrent(before);
    EXPECT_FALSE(SignLibraryLoaded());
    QByteArray bmp;
    EXPECT_LT(DecryptSign(kKey, signBytes(kKey.toStdString(), kStrokes), &bmp), 0);
    // A folder name with a trailing slash works as well.
    LoadSignLibrary(QStringLiteral(ZORV_SIGN_DIR) + QLatin1Char('/'));
    EXPECT_TRUE(SignLibraryLoaded());
    FreeSignLibrary();
    EXPECT_FALSE(SignLibraryLoaded());
}

} // namespace
