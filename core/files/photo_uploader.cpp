/*
 * Sends one picture at a time over a TCP socket. StartPhotoUpload begins connecting, notes the
 * picture in the upload fields and starts the timer; when it fires, the picture is checked,
 * packed, written and answered within a single blocking call, after which socket and fields are
 * reset. The server's answer comes in through the readyRead signal, which the wait at the end of
 * the send sets off. Free functions pass screens on to one shared uploader.
 */
#include "core/files/photo_uploader.h"

#include "core/files/jpeg_size.h"
#include "core/session/message_box.h"
#include "core/files/photo_upload_message.h"
#include "core/files/pictures.h"
#include "core/settings/web_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kUploadDelayMs = 200;
const QString kCategory = kBoxInfo;

// A QPointer turns null when the uploader is destroyed, so MainPhotoUploader makes a new one
// rather than return a dangling reference.
QPointer<PhotoUploader> g_mainUploader;

bool needsStoreSize(const QString& kind) {
    return kind == kPhotoKindStore || kind == kPhotoKindGoods;
}

} // namespace

PhotoUploader::PhotoUploader(QObject* parent)
    : QObject(parent), TCPClient1(new QTcpSocket(this)), TimerUpload(new QTimer(this)) {
    TCPClient1->setObjectName(QStringLiteral("TCPClient1"));
    TimerUpload->setObjectName(QStringLiteral("TimerUpload"));
    TimerUpload->setInterval(kUploadDelayMs);
    connect(TimerUpload, &QTimer::timeout, this, &PhotoUploader::TimerUploadTimer);
    connect(TCPClient1, &QTcpSocket::readyRead, this, &PhotoUploader::TCPClient1Read);
}

void PhotoUploader::StartPhotoUpload(const QString& /*folder*/, const QString& name, const QString& localFile,
                                     const QString& kind) {
    if (localFile.trimmed().isEmpty())
        return;
    openSocket();
    uploadFile_ = localFile;
    uploadName_ = name;
    uploadExtension_ = QStringLiteral(".JPG");
    uploadKind_ = kind;
    // Starting a running timer restarts it, and the fields hold a single picture: a second call
    // within the 200 ms takes the place of the first.
    TimerUpload->start();
}

void PhotoUploader::openSocket() {
    // A socket still connecting counts as open too, so calls in quick succession share one
    // attempt.
    if (TCPClient1->state() != QAbstractSocket::UnconnectedState && openPort_ == g_PhotoPort)
        return;
    // connectToHost needs an unconnected socket, so whatever is left of the old connection is
    // dropped first.
    TCPClient1->abort();
    openPort_ = g_PhotoPort;
    TCPClient1->connectToHost(g_PhotoHost, g_PhotoPort);
}

void PhotoUploader::TimerUploadTimer() {
    // The timer repeats by itself; without this stop it would fire again for fields already
    // cleared.
    TimerUpload->stop();
    SendPhotoUpload(uploadFile_, uploadName_, uploadExtension_, uploadKind_);
    // The connection serves one upload, whether it succeeded or not; the next StartPhotoUpload
    // opens another.
    TCPClient1->abort();
    uploadFile_.clear();
    uploadName_.clear();
    uploadExtension_.clear();
    uploadKind_.clear();
}

bool PhotoUploader::SendPhotoUpload(const QString& localFile, const QString& name, const QString& extension,
                                    const QString& kind) {
    // The size is left in the shared globals, where a download also puts its own, so it has to be
    // compared right after this call.
    GetJpegSize(localFile, g_PhotoWidth, g_PhotoHeight);
    if (needsStoreSize(kind) && (g_PhotoWidth != kPhotoStoreWidth || g_PhotoHeight != kPhotoStoreHeight)) {
        ShowMessageBox(kPhotoSizeRefused, kCategory);
        return false;
    }
    QFile file(localFile);
    if (!file.exists())
        return false;
    // The server files the picture under its name; one that could leave its folder, or a
    // size the seven digits cannot announce, is never sent.
    if (!IsPlainFileName(name) || file.size() > kPhotoUploadMaxBytes || !file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(kPhotoUploadFailed, kCategory);
        return false;
    }
    const QByteArray picture = file.readAll();
    // The file may change between the size check and the read; the bytes actually read are what
    // the message announces, so they are checked again.
    if (picture.size() != file.size() || picture.size() > kPhotoUploadMaxBytes) {
        ShowMessageBox(kPhotoUploadFailed, kCategory);
        return false;
    }
    if (!sendMessage(BuildPhotoUploadMessage(picture, kind, name + extension))) {
        ShowMessageBox(kPhotoUploadFailed, kCategory);
        return false;
    }
    // A refusal comes back in words: read it before the socket closes. A server that says
    // nothing has taken the picture.
    TCPClient1->waitForReadyRead(waitMs_);
    // The result stands for the sending alone: a refusal read during the wait is shown by
    // TCPClient1Read and does not change it.
    return true;
}

bool PhotoUploader::sendMessage(const QByteArray& message) {
    if (TCPClient1->state() == QAbstractSocket::UnconnectedState)
        return false;
    if (TCPClient1->state() != QAbstractSocket::ConnectedState && !TCPClient1->waitForConnected(waitMs_))
        return false;
    if (TCPClient1->write(message) != message.size())
        return false;
    // write only queues the bytes, and the abort that follows the send would discard those still
    // waiting. The time limit applies to each wait, so a slow but moving transfer may take longer
    // in total.
    while (TCPClient1->bytesToWrite() > 0) {
        if (!TCPClient1->waitForBytesWritten(waitMs_))
            return false;
    }
    return true;
}

void PhotoUploader::TCPClient1Read() {
    const PhotoUploadReply reply = ReadPhotoUploadReply(TCPClient1->readAll());
    if (reply.refused())
        ShowMessageBox(reply.message, kCategory);
}

PhotoUploader& MainPhotoUploader() {
    if (!g_mainUploader)
        g_mainUploader = new PhotoUploader(QCoreApplication::instance());
    return *g_mainUploader;
}

void setMainPhotoUploader(PhotoUploader* uploader) {
    g_mainUploader = uploader;
}

void StartPhotoUpload(const QString& folder, const QString& name, const QString& localFile,
                      const QString& kind) {
    MainPhotoUploader().StartPhotoUpload(folder, name, localFile, kind);
}
