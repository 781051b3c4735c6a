#pragma once
// The card firm's payment message "VTR V4.0": the host's request record of 24 fixed fields
// turned into one framed request, and the framed answer turned into the fixed-width answer
// record of 30 fields that the host reads back. Byte strings in the Korean code page
// throughout; widths count bytes.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zorvpad {

inline constexpr char kFS = 0x1C;
inline constexpr char kGS = 0x1D;
inline constexpr char kSI = 0x0F;
inline constexpr char kEM = 0x19;

inline constexpr int kRequestFieldCount = 24;
inline constexpr int kAnswerFieldCount = 30;
inline constexpr int kAnswerRecordSize = 800;
inline constexpr int kFailureRecordSize = 732;

// The request record's fields by position; a field beyond the end of a shorter record is
// empty (or cut where the record ends inside it). Index 0 is field 1.
QList<QByteArray> SplitRequest(const QByteArray& reqData);

// What the request takes besides the record.
struct RequestParts {
    int number = 0;  // the running message number
    QByteArray time; // "hhnnss"
    QByteArray seed; // the transaction key
    QByteArray catSeqNo;
    QByteArray sign; // raw signature bytes
    QByteArray chip; // IC-card data
};

// STX, the body (ending in ETX) and its check, low byte first.
QByteArray MakeRequestMessage(const QByteArray& reqData, const RequestParts& parts);

// The running number in the [SIGN] DDCNO of the file: the stored number plus one, 1 after
// 9998 (a missing or unreadable number counts as 1); the new number is written back at once.
int NextMessageNumber(const QString& iniFile);

struct AnswerMessage {
    QList<QByteArray> fields; // kAnswerFieldCount, index 0 is field 1
    bool hasChip = false;
    QByteArray chipData;
};

AnswerMessage ParseAnswer(const QByteArray& answer);
// Every field right-padded or cut to its width: kAnswerRecordSize bytes.
QByteArray AnswerRecord(const QList<QByteArray>& fields);
// "9999" and the text in the places of fields 5 and 18, fields 1 to 28 only.
QByteArray FailureRecord(const QByteArray& text);

// The request record as it may be written to a log: in the card data (field 8) every digit
// of the card number but the last four, and everything after the expiry, become "x"; the
// expiry and the other fields stay as they are.
QByteArray MaskedRequest(const QByteArray& reqData);

} // namespace zorvpad
