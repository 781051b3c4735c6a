#pragma once
// The photo-upload server's message and reply. A message is the picture's size as seven
// digits, the kind, the file name in 30 blanks-padded bytes, then the picture's bytes.
#include <QByteArray>
#include <QString>

// Seven digits hold the size: larger pictures cannot be announced.
constexpr qint64 kPhotoUploadMaxBytes = 9999999;
constexpr int kPhotoSizeDigits = 7;
constexpr int kPhotoNameBytes = 30;
// Store and goods pictures have one size only.
constexpr int kPhotoStoreWidth = 500;
constexpr int kPhotoStoreHeight = 394;

QByteArray BuildPhotoUploadMessage(const QByteArray& picture, const QString& kind, const QString& fileName);

// A reply longer than seven characters: a length in the first seven, the result code in
// the eighth, a message from the ninth. Shorter texts carry nothing.
struct PhotoUploadReply {
    bool present = false;
    QString code;
    QString message;
    bool refused() const { return present && code != QLatin1String("0"); }
};
PhotoUploadReply ReadPhotoUploadReply(const QByteArray& text);
