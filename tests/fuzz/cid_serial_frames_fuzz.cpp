// The serial caller-ID boxes' frames and the control's messages, in pieces of any size.
#include "devices/cid_serial_frames.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    for (int type = 2; type <= 4; ++type) {
        QString number;
        int handedOver = 0;
        CidFrameReader reader(number, [&] { ++handedOver; });
        for (qsizetype at = 0; at < bytes.size(); at += 7) {
            const QByteArray block = bytes.mid(at, 7);
            if (type == 2)
                reader.proc_CidSerialFrameType2(block);
            else if (type == 3)
                reader.proc_CidSerialFrameType3(block);
            else
                reader.proc_CidSerialFrameType4(block);
            // Between reads the write position may stand one past the buffer's end: the frame
            // filled it, and the next byte drops the frame before anything is written there.
            if (reader.CidFrameIndex < -1 || reader.CidFrameIndex > CidFrameReader::kBufferSize ||
                reader.CidFrameBuffer.size() != CidFrameReader::kBufferSize)
                std::abort();
        }
        reader.proc_CidControlMessage(QString::fromLatin1(bytes));
    }
    return 0;
}
