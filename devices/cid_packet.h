#pragma once
// The caller-ID server's packet: 93 bytes of CP949 text in ten fixed columns, the same
// layout both ways. Built and read here only; the link and the stand-in server share it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QByteArrayView>
#include <array>
#include <utility>

inline constexpr int kCidPacketSize = 93;

// The ten columns of one packet, each trimmed.
struct CidPacketFields {
    QString code;       // "101", "106" registration, "117" ring, "999" duplicate extension
    QString flag;       // "0000", or "9999" for a text with a comma
    QString dialled;    // the number that was called
    QString extension;  // the extension that rings
    QString result;     // "00" success
    QString calling;    // the caller's number; a store user's 050 number when registering
    QString reserved1;
    QString reserved2;
    QString reserved3;
    QString reserved4;

    bool operator==(const CidPacketFields&) const = default;
};

// The last packet parsed; the hand-over of a ring reads its numbers.
extern CidPacketFields g_CidPacketFields;

// The fields laid into their columns: cut at their widths, padded with blanks.
QByteArray cidPacketBytes(const CidPacketFields& fields);
// A registration: the extension (mode "0") or a 050 number (mode "1").
QByteArray proc_CidPacketBuild(const QString& text, const QString& mode);
// Reads the columns into g_CidPacketFields and returns them; a short packet leaves the
// columns it does not reach empty.
CidPacketFields proc_CidPacketParse(const QByteArray& packet);

// Whether the bytes can be the start of a packet (all 93, or the first of them): a known
// code, every fixed field left-justified and padded with blanks, the flag, dialled and calling
// numbers of digits and "-", a result of two digits, no control byte.
bool cidPacketStartPlausible(QByteArrayView bytes);

// The socket's bytes cut into whole packets: a packet split over reads is one packet, two in
// one read are two, and line ends between packets are dropped. Bytes that cannot be a packet
// (line noise, a packet cut short) are dropped up to the next plausible packet start, so one
// stray byte does not shift every later packet.
class CidPacketStream {
public:
    QList<QByteArray> feed(const QByteArray& bytes);
    void clear() { pending_.clear(); }
    // Bytes dropped before the packets found since the last call: a run of noise counts once
    // the packet after it is there, however many reads it came in.
    qsizetype takeDropped() { return std::exchange(droppedRuns_, 0); }

private:
    QByteArray pending_;
    qsizetype dropped_ = 0;       // of the run not yet ended by a packet
    qsizetype droppedRuns_ = 0;
};
