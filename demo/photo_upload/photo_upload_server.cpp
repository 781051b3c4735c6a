/*
 * Receives pictures over a connection and files each under the images folder. serve cuts the
 * stream into messages of a fixed header and a picture, store checks and saves one picture, and
 * reply builds the answer that serve writes back. A refused picture leaves the connection open for
 * the next one; only a size that is not all digits ends it.
 */
#include "demo/photo_upload/photo_upload_server.h"

#include "core/text/codepage.h"
#include "core/files/jpeg_size.h"
#include "core/files/photo_upload_message.h"
#include "core/files/pictures.h"
#include "demo/web_server/image_layout.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTextStream>
#include <algorithm>

namespace {

// The header is the picture's size in digits, one character for the kind, and a name of fixed
// width.
constexpr int kHeaderBytes = kPhotoSizeDigits + 1 + kPhotoNameBytes;
constexpr char kAccepted = '0';
constexpr char kRefused = '9';

bool allDigits(const QByteArray& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// QSaveFile puts the file in place only at commit, so a failed write leaves an earlier picture
// untouched.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

PhotoUploadServer::PhotoUploadServer(QString imagesRoot, QObject* parent)
    : LoopbackServer(parent), imagesRoot_(std::move(imagesRoot)) {}

QByteArray PhotoUploadServer::reply(char code, const QString& message) {
    // The count is taken after encoding, since it is in bytes and a Hangul syllable takes two in
    // CP949. An accepted picture with no message gives "0000001" and then "0".
    const QByteArray rest = code + cp949::encode(message);
    return QByteArray::number(rest.size()).rightJustified(kPhotoSizeDigits, '0') + rest;
}

void PhotoUploadServer::serve(QTcpSocket* socket, QByteArray& buffer) {
    // Several messages may have come together: each complete one is answered and removed, and an
    // incomplete one stays in the buffer.
    while (buffer.size() >= kHeaderBytes) {
        const QByteArray sizeText = buffer.left(kPhotoSizeDigits);
        if (!allDigits(sizeText)) {
            // Without a size the rest of the stream cannot be framed again.
            socket->write(reply(kRefused, QStringLiteral("전문 형식이 올바르지 않습니다.")));
            socket->disconnectFromHost();
            return;
        }
        const qsizetype size = sizeText.toLongLong();
        if (buffer.size() < kHeaderBytes + size)
            break;
        const char kind = buffer.at(kPhotoSizeDigits);
        const QString fileName = cp949::decode(buffer.mid(kPhotoSizeDigits + 1, kPhotoNameBytes)).trimmed();
        socket->write(store(kind, fileName, buffer.mid(kHeaderBytes, size)));
        buffer.remove(0, kHeaderBytes + size);
    }
}

QByteArray PhotoUploadServer::store(char kind, const QString& fileName, const QByteArray& picture) const {
    const PictureKind* pictureKind = pictureKindOf(QString(QLatin1Char(kind)));
    if (!pictureKind)
        return reply(kRefused, QStringLiteral("사진 종류가 올바르지 않습니다."));
    // The code is the name without its four-character extension; the test below refuses a name
    // with another ending.
    const QString code = fileName.left(fileName.size() - 4);
    if (!fileName.endsWith(QLatin1String(".JPG"), Qt::CaseInsensitive) || !IsPlainFileName(code) ||
        code.startsWith(QLatin1Char('.')))
        return reply(kRefused, QStringLiteral("사진 이름이 올바르지 않습니다."));
    QBuffer device;
    device.setData(picture);
    device.open(QIODevice::ReadOnly);
    int width = 0;
    int height = 0;
    JpegSizeOf(device, width, height);
    // A size of 0 means that no JPEG dimensions were found.
    if (width == 0 || height == 0)
        return reply(kRefused, QStringLiteral("JPG 사진이 아닙니다."));
    // Kind '0' may have any dimensions; the other kinds must match the store size exactly.
    if (kind != '0' && (width != kPhotoStoreWidth || height != kPhotoStoreHeight))
        return reply(kRefused, QStringLiteral("사진 크기는 가로 500 세로 394 픽셀이어야 합니다."));
    const QString folder = pictureFolder(imagesRoot_, *pictureKind, code);
    // The windows show the small picture; the goods window can ask for the full one too.
    const bool saved =
        QDir().mkpath(folder) &&
        writeFile(folder + code + pictureKind->smallSuffix + QStringLiteral(".JPG"), picture) &&
        writeFile(folder + code + QStringLiteral(".JPG"), picture);
    if (!saved)
        return reply(kRefused, QStringLiteral("사진을 저장하지 못했습니다."));
    // Called only once both files are in place, so the handler may count on the picture being
    // there.
    if (stored_)
        stored_(kind, code);
    QTextStream(stdout) << "STORED " << pictureKind->folder << '/' << code << Qt::endl;
    return reply(kAccepted, QString());
}
