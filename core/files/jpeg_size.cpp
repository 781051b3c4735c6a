/*
 * Finds a picture's size by walking JPEG segments from the start marker, skipping each by its
 * length until a frame header turns up. Both sizes are zeroed first, so every early return leaves
 * 0 and 0.
 */
#include "core/files/jpeg_size.h"

#include <QFile>
#include <QIODevice>

namespace {

bool readExactly(QIODevice& device, uchar* buffer, qint64 count) {
    // A short read counts as failure, so a truncated file ends the walk.
    return device.read(reinterpret_cast<char*>(buffer), count) == count;
}

int bigEndian16(const uchar* bytes) {
    // High byte first: 0x01, 0x40 gives 256 + 64 = 320.
    return (bytes[0] << 8) | bytes[1];
}

} // namespace

void JpegSizeOf(QIODevice& device, int& width, int& height) {
    width = 0;
    height = 0;
    uchar soi[2];
    if (!readExactly(device, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return;
    for (;;) {
        uchar segment[4];
        if (!readExactly(device, segment, 4))
            return;
        const bool frameHeader = segment[0] == 0xFF && (segment[1] == 0xC0 || segment[1] == 0xC2);
        if (frameHeader) {
            // Sample precision, then height and width.
            uchar frame[5];
            if (!readExactly(device, frame, 5))
                return;
            height = bigEndian16(frame + 1);
            width = bigEndian16(frame + 3);
            return;
        }
        // A length below 2 would never move on: a damaged file must not loop.
        const int length = bigEndian16(segment + 2);
        if (length < 2 || device.atEnd())
            return;
        // The length counts its own two bytes, already read: 16 leaves 14 to skip.
        const qint64 toSkip = length - 2;
        if (device.skip(toSkip) != toSkip)
            return;
    }
}

void GetJpegSize(const QString& file, int& width, int& height) {
    width = 0;
    height = 0;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    JpegSizeOf(in, width, height);
}
