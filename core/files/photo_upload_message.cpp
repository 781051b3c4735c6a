/*
 * Packs a picture behind a fixed-width text header and takes the server's answer apart by
 * position.
 */
#include "core/files/photo_upload_message.h"

#include "core/text/codepage.h"

QByteArray BuildPhotoUploadMessage(const QByteArray& picture, const QString& kind, const QString& fileName) {
    QByteArray name = cp949::encode(cp949::cutToBytes(fileName, kPhotoNameBytes));
    // Blanks keep the picture's start at a fixed distance behind the kind: "A1.JPG" is followed by
    // 24 of them.
    name.append(kPhotoNameBytes - name.size(), ' ');
    QByteArray message = QByteArray::number(picture.size()).rightJustified(kPhotoSizeDigits, '0');
    message += cp949::encode(kind);
    message += name;
    message += picture;
    return message;
}

PhotoUploadReply ReadPhotoUploadReply(const QByteArray& text) {
    PhotoUploadReply reply;
    // Exactly seven characters are a length alone, with no result code behind it.
    if (text.size() <= kPhotoSizeDigits)
        return reply;
    reply.present = true;
    reply.code = QString(QLatin1Char(text.at(kPhotoSizeDigits)));
    reply.message = cp949::decode(text.mid(kPhotoSizeDigits + 1));
    return reply;
}
