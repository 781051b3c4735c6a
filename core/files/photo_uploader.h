#pragma once
// The upload of rider, store and goods pictures to the photo-upload server. Screens hand a
// picture over with StartPhotoUpload; the upload timer sends it a moment later.
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

class PhotoUploader : public QObject {
    Q_OBJECT
public:
    explicit PhotoUploader(QObject* parent = nullptr);

    // folder is not used: the server files a picture by its kind.
    void StartPhotoUpload(const QString& folder, const QString& name, const QString& localFile,
                          const QString& kind);
    // True when the message went out whole; every refusal and failure was shown to the user.
    bool SendPhotoUpload(const QString& localFile, const QString& name, const QString& extension,
                         const QString& kind);
    void TimerUploadTimer();
    void TCPClient1Read();

    // How long a send waits for the connection, the write and the server's answer.
    void setWaitMs(int ms) { waitMs_ = ms; }

    QTcpSocket* const TCPClient1;
    QTimer* const TimerUpload;

private:
    void openSocket();
    bool sendMessage(const QByteArray& message);

    QString uploadFile_;
    QString uploadName_;
    QString uploadExtension_;
    QString uploadKind_;
    quint16 openPort_ = 0;
    int waitMs_ = 3000;
};

// The main window's uploader; made on first use until the main window registers its own.
PhotoUploader& MainPhotoUploader();
void setMainPhotoUploader(PhotoUploader* uploader);
void StartPhotoUpload(const QString& folder, const QString& name, const QString& localFile,
                      const QString& kind);

inline const QString kPhotoSizeRefused = QStringLiteral(
    "이미지크기는 가로 500 세로 394 픽셀이어야 합니다.\r\n이미지 크기를 변경후 다시 저장하시기 바랍니다.");
inline const QString kPhotoUploadFailed = QStringLiteral("사진 업로드를 실패하였습니다.");
