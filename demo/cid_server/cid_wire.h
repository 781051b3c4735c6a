#pragma once
// The caller-ID server's side of its 93-byte packet: ten fixed columns of CP949 text (3, 4,
// 14, 4, 2, 14, 8, 4, 20 and 20 bytes), each cut at its width and padded with blanks, the same
// layout both ways. The stand-in builds and reads its packets here, apart from the program's
// own code, so a fault in the program's packets shows against a server that reads them as
// the format says.
#include <QByteArray>
#include <QList>
#include <QString>

namespace cidserver {

inline constexpr int kPacketBytes = 93;

// The columns the server reads and writes; the four reserved ones after them go out blank.
struct Packet {
    QString code;        // "101" and "106" registration replies, "117" ring, "999" duplicate extension
    QString flag;
    QString dialled;     // the number that was called
    QString extension;   // the desk's extension; empty for a 050 number's registration
    QString result;      // "00" success
    QString calling;     // the caller's number; the 050 number of a registration
};

// The packet's 93 bytes.
QByteArray packetBytes(const Packet& packet);
// The columns of received bytes, each trimmed; columns past the bytes read empty.
Packet readPacket(const QByteArray& bytes);

// A desk's bytes cut into packets: packets split over reads or sent together come out whole,
// line ends between them are passed over, and bytes that cannot start a packet (no code the
// desks send) are dropped up to the next that can.
class PacketFramer {
public:
    QList<QByteArray> take(const QByteArray& bytes);

private:
    QByteArray pending_;
};

} // namespace cidserver
