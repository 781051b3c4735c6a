/*
 * Runs DownloadPhoto against a local image server process and checks which picture it fetches,
 * what path it hands back and what stays on disk. The fixture serves one temporary directory,
 * points the global g_WebHost at that server and keeps downloads in a second directory. A test
 * publishes pictures, builds their address with ImageUrlBase, calls DownloadPhoto and then reads
 * the return value, the local path and the globals g_PhotoWidth and g_PhotoHeight.
 */
#include "core/files/pictures.h"
#include "core/settings/web_settings.h"
#include "tests/core/picture_files.h"
#include "tests/support/listening_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each picture of one code has its own size, so the size tells which one was fetched.
constexpr QSize kSmall{90, 120};
constexpr QSize kAlternate{250, 197};
constexpr QSize kFull{500, 394};

class DownloadPhotoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(images.isValid());
        ASSERT_TRUE(cache.isValid());
        // Saved before the host is replaced below: g_WebHost outlives the fixture, so TearDown has
        // to put this value back for later tests.
        savedHost = g_WebHost;
        // Port 0 asks the system for a free port. The real number comes from server->port(), so
        // the host can be set only once started() has succeeded.
        server = std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_WEB_STANDIN_PATH),
                                                    QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                                QStringLiteral("--images"), images.path()});
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
        g_WebHost = QStringLiteral("127.0.0.1:") + QString::number(server->port());
        folder = cache.path() + QStringLiteral("/GOODS/");
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override { g_WebHost = savedHost; }

    // The three pictures of one code on the image server.
    void publish(const QString& kindFolder, const QString& code, int tail) {
        // The folder is named by the last characters of the code: 8801000000011 with a tail of 3
        // goes to goods/011/8801000000011_S.JPG and its two siblings.
        const QString dir = images.path() + QLatin1Char('/') + kindFolder + QLatin1Char('/') +
                            code.right(tail) + QLatin1Char('/');
        ASSERT_FALSE(writeJpeg(dir + code + QStringLiteral("_S.JPG"), kSmall).isEmpty());
        ASSERT_FALSE(writeJpeg(dir + code + QStringLiteral("_A.JPG"), kAlternate, true).isEmpty());
        ASSERT_FALSE(writeJpeg(dir + code + QStringLiteral(".JPG"), kFull).isEmpty());
    }

    QTemporaryDir images;
    QTemporaryDir cache;
    QString folder;
    QString savedHost;
    // Declared after the directories, so it is destroyed before them and the server object is gone
    // when its picture folder is removed.
    std::unique_ptr<ListeningProcess> server;
};

TEST_F(DownloadPhotoTest, VariantAndSizeKindChooseThePicture) {
    const QString code = QStringLiteral("8801000000011");
    publish(QStringLiteral("goods"), code, 3);
    // Variant 0 selects _S, while 1 and 2 select _A. The size kind BIG selects the file without a
    // suffix, whatever the variant.
    const struct {
        const char* name;
        const char* variant;
        const char* sizeKind;
        QSize expected;
    } cases[] = {
        {"rider photo", "0", "", kSmall},
        {"store picture", "1", "", kAlternate},
        {"goods picture", "2", "SMALL", kAlternate},
        {"large goods picture", "2", "BIG", kFull},
        {"BIG wins over the variant", "0", "BIG", kFull},
    };
    const QString base = ImageUrlBase(QStringLiteral("goods"), code, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old text shows that the call overwrites the path. The local name carries no suffix,
        // so the five cases reuse one file.
        QString local = QStringLiteral("stale");
        EXPECT_TRUE(DownloadPhoto(folder, code, base, QString::fromLatin1(c.variant),
                                  QString::fromLatin1(c.sizeKind), local));
        EXPECT_EQ(local, folder + code + QStringLiteral(".JPG"));
        EXPECT_EQ(g_PhotoWidth, c.expected.width());
        EXPECT_EQ(g_PhotoHeight, c.expected.height());
    }
}

TEST_F(DownloadPhotoTest, RiderPhotoFolderIsNamedByTheLastTwoCharacters) {
    const QString code = QStringLiteral("W10001");
    publish(QStringLiteral("worker"), code, 2);
    QString local;
    EXPECT_TRUE(DownloadPhoto(folder, code, ImageUrlBase(QStringLiteral("worker"), code, 2),
                              QStringLiteral("0"), QString(), local));
    // Sizes would not reveal a changed file, so the bytes are compared: the download must be
    // stored exactly as it was served.
    EXPECT_EQ(fileBytes(local), fileBytes(images.path() + QStringLiteral("/worker/01/W10001_S.JPG")));
}

TEST_F(DownloadPhotoTest, NamesAreEncodedInTheAddress) {
    // Blanks, "#", "%" and Hangul would break the address or name another file unencoded.
    const QString code = QStringLiteral("상품 #1%20");
    // The last three characters are "%20", so the folder name itself needs encoding too; sent as
    // it stands, it would be read as a blank.
    publish(QStringLiteral("goods"), code, 3);
    QString local;
    EXPECT_TRUE(DownloadPhoto(folder, code, ImageUrlBase(QStringLiteral("goods"), code, 3),
                              QStringLiteral("2"), QString(), local));
    EXPECT_EQ(local, folder + code + QStringLiteral(".JPG"));
    EXPECT_EQ(g_PhotoWidth, kAlternate.width());
}

TEST_F(DownloadPhotoTest, AMissingPictureLeavesNoPathAndRemovesTheOldOne) {
    const QString code = QStringLiteral("8801000000999");
    const QString old = folder + code + QStringLiteral(".JPG");
    // Plants an earlier download under the name the call will use. Nothing is published for this
    // code, so the fetch has to fail.
    ASSERT_FALSE(writeJpeg(old, kFull).isEmpty());
    QString local = QStringLiteral("stale");
    EXPECT_FALSE(DownloadPhoto(folder, code, ImageUrlBase(QStringLiteral("goods"), code, 3),
                               QStringLiteral("2"), QString(), local));
    EXPECT_TRUE(local.isEmpty());
    // QFile reports size 0 for a missing file as well as for an empty one, so either outcome
    // passes.
    EXPECT_EQ(QFile(old).size(), 0);
    EXPECT_EQ(g_PhotoWidth, 0);
    EXPECT_EQ(g_PhotoHeight, 0);
}

TEST_F(DownloadPhotoTest, NamesThatAreNoPlainFileNameAreRefused) {
    publish(QStringLiteral("goods"), QStringLiteral("evil"), 3);
    // The address is built from a code that does have pictures, so just the name passed to
    // DownloadPhoto is out of order.
    const QString base = ImageUrlBase(QStringLiteral("goods"), QStringLiteral("evil"), 3);
    for (const QString& name :
         {QStringLiteral("../evil"), QStringLiteral("..\\evil"), QStringLiteral("sub/evil"),
          QStringLiteral("evil\n"), QStringLiteral(".."), QStringLiteral(".")}) {
        SCOPED_TRACE(name.toStdString());
        QString local = QStringLiteral("stale");
        EXPECT_FALSE(DownloadPhoto(folder, name, base, QStringLiteral("2"), QString(), local));
        EXPECT_TRUE(local.isEmpty());
    }
    // "../evil" joined to the GOODS folder would land here, one level above it.
    EXPECT_FALSE(QFile::exists(cache.path() + QStringLiteral("/evil.JPG")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

// An empty name counts as success with an empty path, which lets a caller tell "no picture" from a
// failed fetch.
TEST_F(DownloadPhotoTest, AnEmptyNameFetchesNothing) {
    QString local = QStringLiteral("stale");
    EXPECT_TRUE(DownloadPhoto(folder, QString(), ImageUrlBase(QStringLiteral("goods"), QString(), 3),
                              QStringLiteral("2"), QString(), local));
    EXPECT_TRUE(local.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(DownloadPhotoTest, AnUnreachableServerIsAFailedFetch) {
    const QString code = QStringLiteral("8801000000011");
    publish(QStringLiteral("goods"), code, 3);
    const QString base = ImageUrlBase(QStringLiteral("goods"), code, 3);
    // The picture was published and the address built beforehand, so the missing server is the
    // only cause of failure left.
    server.reset();
    QString local;
    EXPECT_FALSE(DownloadPhoto(folder, code, base, QStringLiteral("2"), QString(), local));
    EXPECT_TRUE(local.isEmpty());
}

} // namespace
