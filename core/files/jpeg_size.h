#pragma once
// The pixel size of a JPEG picture, read from its start-of-frame segment.
#include <QString>

class QIODevice;

// 0 and 0 when the file is missing or no baseline or progressive frame header is found.
void GetJpegSize(const QString& file, int& width, int& height);
// The same walk over a device opened for reading, from its current position.
void JpegSizeOf(QIODevice& device, int& width, int& height);
