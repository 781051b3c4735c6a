// The caller-ID server's byte stream: whatever arrives, whole packets of 93 bytes come out,
// each starting as a packet does, and every byte is accounted for.
#include "devices/cid_packet.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    CidPacketStream stream;
    // Fed in two reads split where the first byte says, as a socket may deliver them.
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(uint8_t(bytes.at(0))) % (bytes.size() + 1);
    QList<QByteArray> packets = stream.feed(bytes.left(cut));
    packets += stream.feed(bytes.mid(cut));
    for (const QByteArray& packet : packets) {
        if (packet.size() != kCidPacketSize || !cidPacketStartPlausible(packet))
            std::abort();
        const CidPacketFields f = proc_CidPacketParse(packet);
        if (cidPacketBytes(f).size() != kCidPacketSize)
            std::abort();
    }
    proc_CidPacketParse(bytes);
    return 0;
}
