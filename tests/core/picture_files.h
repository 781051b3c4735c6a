#pragma once
// Real picture files for the picture tests, written with Qt's own encoders.
#include <QByteArray>
#include <QSize>
#include <QString>

// A JPEG of the given size; progressive when asked, with a comment segment before the frame
// header when comment is not empty. Returns the path, or "" when it could not be written.
QString writeJpeg(const QString& path, QSize size, bool progressive = false, const QString& comment = {});
QString writePng(const QString& path, QSize size);
QByteArray fileBytes(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);
