#pragma once
// The pad's two composite replies: the combined record EC (IC-card block, then a signature
// block) and the signature record FD (items C, M and S after an "IN0000" head). Every length
// inside them comes from the pad and is checked against what is left of the record.
#include <QByteArray>
#include <QList>

namespace zorvpad {

struct EcRecord {
    bool hasChip = false;
    QByteArray chipData; // the two BCD length bytes and the block
    bool hasSign = false;
    QByteArray sign;
};

// d: the frame's data.
EcRecord ParseEcRecord(const QByteArray& d);

struct FdSignItem {
    QByteArray seed;
    QByteArray catSeqNo;
    QByteArray sign;
};

struct FdRecord {
    bool recognised = false; // the record began with "IN0000"
    QList<FdSignItem> signs;
};

// t: the frame's data followed by its ETX and check bytes.
FdRecord ParseFdRecord(const QByteArray& t);

} // namespace zorvpad
