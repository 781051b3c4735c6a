#include "core/text/codepage.h"
#include "core/session/message_box.h"
#include "core/files/photo_upload_message.h"
#include "core/files/photo_uploader.h"
#include "core/files/pictures.h"
#include "core/settings/web_settings.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/listening_process.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(PhotoUploadMessage, HeaderHoldsSizeKindAndThirtyByteName) {
    // The length is given because these are raw bytes: two from the escapes and seven letters make
    // the 9 that the header must announce.
    const QByteArray picture("\xFF\xD8picture", 9);
    // Each field is 30 bytes in code page 949. "W10001.JPG" has 10 and gets 20 blanks. In the
    // Hangul name "A" and 14 syllables take 1 + 28 = 29 bytes; the next syllable would need bytes
    // 30 and 31, so it is dropped whole.
    const struct {
        const char* name;
        QString fileName;
        QByteArray field; // the 30 bytes after the kind
    } cases[] = {
        {"short name padded", QStringLiteral("W10001.JPG"), "W10001.JPG                    "},
        {"long name cut", QStringLiteral("123456789012345678901234567890123.JPG"),
         "123456789012345678901234567890"},
        // A two-byte character is never cut in half: the 30th byte becomes a blank.
        {"hangul", QStringLiteral("A가나다라마바사아자차카타파하거.JPG"),
         cp949::encode(QStringLiteral("A가나다라마바사아자차카타파하")) + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray message = BuildPhotoUploadMessage(picture, QStringLiteral("2"), c.fileName);
        ASSERT_EQ(c.field.size(), kPhotoNameBytes);
        // The seven digits count the picture alone, not the header: 9 bytes of picture give
        // "0000009" in a message of 7 + 1 + 30 + 9 = 47 bytes.
        EXPECT_EQ(message, QByteArray("0000009") + "2" + c.field + picture);
    }
}

TEST(PhotoUploadMessage, RepliesOfSevenCharactersOrFewerCarryNothing) {
    const QByteArray message = cp949::encode(QStringLiteral("사진 이름이 올바르지 않습니다."));
    // A reply is seven digits of length, one verdict character and an optional text. The length
    // covers verdict and text: the refusal's 30 bytes of text and its "9" make 31. "0" accepts,
    // while "1" and "9" both refuse. With seven characters or fewer there is no verdict, so even
    // "9999999" is no refusal.
    const struct {
        const char* name;
        QByteArray text;
        bool refused;
        QString shown;
    } cases[] = {
        {"empty", "", false, {}},
        {"seven digits", "0000001", false, {}},
        {"seven letters", "9999999", false, {}},
        {"accepted", "00000010", false, {}},
        {"accepted with words",
         "0000005"
         "0" +
             cp949::encode(QStringLiteral("정상")),
         false,
         {}},
        {"refused with a message",
         "0000031"
         "9" +
             message,
         true, QStringLiteral("사진 이름이 올바르지 않습니다.")},
        {"refused without a message", "00000011", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoUploadReply reply = ReadPhotoUploadReply(c.text);
        EXPECT_EQ(reply.refused(), c.refused);
        // The words of an accepted reply are left unchecked; they matter only when there is a
        // refusal to show.
        if (c.refused)
            EXPECT_EQ(reply.message, c.shown);
    }
}

// The upload socket reads what the server answers and shows refusals only.
TEST(PhotoUploaderReply, ShowsTheMessageOfARefusalOnly) {
    const struct {
        const char* name;
        QByteArray reply;
        QString shown; // empty: no box
    } cases[] = {
        {"seven characters", "0000001", {}},
        {"accepted", "00000010", {}},
        {"refused",
         "0000017"
         "9" +
             cp949::encode(QStringLiteral("저장 실패입니다.")),
         QStringLiteral("저장 실패입니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxResponder boxes;
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        PhotoUploader uploader;
        // The socket is connected directly instead of through StartPhotoUpload, so no picture and
        // no timer take part and only the handling of the reply is tested.
        uploader.TCPClient1->connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(uploader.TCPClient1->waitForConnected(5000));
        ASSERT_TRUE(server.waitForNewConnection(5000));
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write(c.reply);
        ASSERT_TRUE(peer->waitForBytesWritten(5000));
        // This wait emits readyRead, so the uploader handles the reply without a running event
        // loop and the boxes can be checked straight after.
        ASSERT_TRUE(uploader.TCPClient1->waitForReadyRead(5000));
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().message, c.shown);
            EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
        }
    }
}

class PhotoUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(images.isValid());
        // Host and port outlive the test, so they are kept here and put back in TearDown. The port
        // is not set here: a test that connects sets it first, through startStandIn() or from a
        // socket of its own.
        savedHost = g_PhotoHost;
        savedPort = g_PhotoPort;
        g_PhotoHost = QStringLiteral("127.0.0.1");
    }
    void TearDown() override {
        g_PhotoHost = savedHost;
        g_PhotoPort = savedPort;
    }
    void startStandIn() {
        // Port 0 lets the system pick a free one, so parallel runs do not collide; the real number
        // is known only once the process has started.
        standIn =
            std::make_unique<ListeningProcess>(QStringLiteral(VELMOR_PHOTO_STANDIN_PATH),
                                               QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                           QStringLiteral("--images"), images.path()});
        ASSERT_TRUE(standIn->started()) << standIn->errors().toStdString();
        g_PhotoPort = standIn->port();
    }
    // Hands a picture over and runs the upload timer's tick at once.
    void upload(const QString& name, const QString& file, const QString& kind) {
        uploader.StartPhotoUpload(QStringLiteral("/WORKER/"), name, file, kind);
        ASSERT_TRUE(uploader.TimerUpload->isActive());
        // Calling the tick directly saves waiting for the timer. The whole exchange, reply
        // included, must be over when it returns: the timer is stopped and the socket unconnected,
        // and callers look at boxes and stored files at once.
        uploader.TimerUploadTimer();
        EXPECT_FALSE(uploader.TimerUpload->isActive());
        EXPECT_EQ(uploader.TCPClient1->state(), QAbstractSocket::UnconnectedState);
    }
    QString stored(const QString& relative) const { return QDir(images.path()).filePath(relative); }
    QString file(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    QTemporaryDir files;
    QTemporaryDir images;
    std::unique_ptr<ListeningProcess> standIn;
    BoxResponder boxes;
    PhotoUploader uploader;
    QString savedHost;
    quint16 savedPort = 0;
};

TEST_F(PhotoUploadTest, PicturesReachTheServerWhereTheImageServerServesThem) {
    startStandIn();
    // Goods and store pictures pass at exactly 500 by 394, baseline or progressive, while a
    // rider's may have another size. The folder comes from the end of the code: 8801000000099 lies
    // under 099, W10042 under 42.
    const struct {
        const char* name;
        QString code;
        QString kind;
        QSize size;
        bool progressive;
        QString servedAs;
    } cases[] = {
        {"goods",
         QStringLiteral("8801000000099"),
         kPhotoKindGoods,
         {500, 394},
         false,
         QStringLiteral("goods/099/8801000000099_A.JPG")},
        {"store, progressive",
         QStringLiteral("S1001777"),
         kPhotoKindStore,
         {500, 394},
         true,
         QStringLiteral("store/777/S1001777_A.JPG")},
        {"rider, any size",
         QStringLiteral("W10042"),
         kPhotoKindRider,
         {90, 120},
         false,
         QStringLiteral("worker/42/W10042_S.JPG")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString picture = writeJpeg(file(c.name), c.size, c.progressive);
        ASSERT_FALSE(picture.isEmpty());
        upload(c.code, picture, c.kind);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // fileBytes() gives an empty array for a missing file. The picture was checked to be
        // written, so a file that was never stored cannot compare equal here.
        EXPECT_EQ(fileBytes(stored(c.servedAs)), fileBytes(picture));
        EXPECT_EQ(g_PhotoWidth, c.size.width());
        EXPECT_EQ(g_PhotoHeight, c.size.height());
    }
}

TEST_F(PhotoUploadTest, ARefusalOfTheServerIsShown) {
    startStandIn();
    // A rider's PNG gets as far as the server, which refuses it; a store PNG is already stopped in
    // the client, as RefusedPicturesAreNeverSent shows.
    const QString picture = writePng(file("rider.png"), {90, 120});
    upload(QStringLiteral("W10043"), picture, kPhotoKindRider);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("JPG 사진이 아닙니다."));
    EXPECT_FALSE(QFile::exists(stored(QStringLiteral("worker/43/W10043_S.JPG"))));
}

TEST_F(PhotoUploadTest, AnUnreachableServerIsAFailedUpload) {
    // Listening and closing again yields a port on which nobody answers. The number must be read
    // before close(), since a closed server reports port 0.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    g_PhotoPort = closed.serverPort();
    closed.close();
    const QString picture = writeJpeg(file("rider.jpg"), {90, 120});
    upload(QStringLiteral("W10044"), picture, kPhotoKindRider);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, kPhotoUploadFailed);
}

// Refusals of the client itself: a listening socket of the test checks that not one byte
// of the picture left.
TEST_F(PhotoUploadTest, RefusedPicturesAreNeverSent) {
    const QString tooLarge = file("large.jpg");
    {
        QFile large(tooLarge);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing any content. One byte over the limit is the ten
        // million of the case name, the first size that seven header digits cannot hold. The block
        // closes the file before it is used.
        ASSERT_TRUE(large.resize(kPhotoUploadMaxBytes + 1));
    }
    // Each picture breaks one rule only. 395 and 499 are one pixel off the accepted 500 by 394;
    // the PNG has the right size but still gets the size message; the last rider picture is fine
    // except for its name.
    const struct {
        const char* name;
        QString code;
        QString kind;
        QString picture;
        QString shown;
    } cases[] = {
        {"goods one pixel too high", QStringLiteral("8801000000105"), kPhotoKindGoods,
         writeJpeg(file("goods395.jpg"), {500, 395}), kPhotoSizeRefused},
        {"store one pixel too narrow", QStringLiteral("S1001778"), kPhotoKindStore,
         writeJpeg(file("store499.jpg"), {499, 394}, true), kPhotoSizeRefused},
        {"store picture that is no JPEG", QStringLiteral("S1001779"), kPhotoKindStore,
         writePng(file("store.png"), {500, 394}), kPhotoSizeRefused},
        {"ten million bytes", QStringLiteral("W10045"), kPhotoKindRider, tooLarge, kPhotoUploadFailed},
        {"name with a separator", QStringLiteral("../W10046"), kPhotoKindRider,
         writeJpeg(file("rider46.jpg"), {90, 120}), kPhotoUploadFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's box record is shared by the cases, so without this the count of one would
        // fail from the second case on.
        boxes.clear();
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        g_PhotoPort = server.serverPort();
        uploader.StartPhotoUpload(QString(), c.code, c.picture, c.kind);
        // The connection opens before the picture is judged; the refusal comes only with the tick.
        // Accepting the peer first gives the test an end on which sent bytes would arrive.
        ASSERT_TRUE(uploader.TCPClient1->waitForConnected(5000));
        ASSERT_TRUE(server.waitForNewConnection(5000));
        QTcpSocket* peer = server.nextPendingConnection();
        uploader.TimerUploadTimer();
        // Waiting for the connection to end lets anything still on its way arrive, so an empty
        // read means that nothing was sent.
        peer->waitForDisconnected(5000);
        EXPECT_EQ(peer->readAll(), QByteArray());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().message, c.shown);
    }
}

TEST_F(PhotoUploadTest, NoFileNoUpload) {
    // A file name of blanks counts as no file: neither the timer nor the connection is started.
    uploader.StartPhotoUpload(QString(), QStringLiteral("W10047"), QStringLiteral("  "), kPhotoKindRider);
    EXPECT_FALSE(uploader.TimerUpload->isActive());
    EXPECT_EQ(uploader.TCPClient1->state(), QAbstractSocket::UnconnectedState);
}

} // namespace
