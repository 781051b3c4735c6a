#include "devices/cid_packet.h"

#include "core/text/codepage.h"


namespace {

constexpr std::array<int, 10> kWidths = {3, 4, 14, 4, 2, 14, 8, 4, 20, 20};

// How a fixed field of a received packet reads: its text stands at the left, padded with
// blanks; numbers hold digits (and "-"), and the result is always its two digits. The code and the
// reserved columns are not judged so.
enum class FieldKind { Number, Text, Digits, Free };
// code, flag, dialled, extension, result, calling, then the reserved columns.
constexpr std::array<FieldKind, 10> kKinds = {FieldKind::Free,   FieldKind::Number, FieldKind::Number,
                                              FieldKind::Text,   FieldKind::Digits, FieldKind::Number,
                                              FieldKind::Free,   FieldKind::Free,   FieldKind::Free,
                                              FieldKind::Free};

std::array<QString*, 10> columns(CidPacketFields& f) {
    return {&f.code, &f.flag, &f.dialled, &f.extension, &f.result, &f.calling,
            &f.reserved1, &f.reserved2, &f.reserved3, &f.reserved4};
}

QString withoutControls(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c.unicode() >= 0x20)
            kept.append(c);
    return kept;
}

} // namespace

CidPacketFields g_CidPacketFields;

QByteArray cidPacketBytes(const CidPacketFields& fields) {
    CidPacketFields f = fields;
    QByteArray packet;
    packet.reserve(kCidPacketSize);
    const auto cols = columns(f);
    for (size_t i = 0; i < cols.size(); ++i) {
        QByteArray bytes = cp949::encode(cp949::cutToBytes(withoutControls(*cols[i]), kWidths[i]));
        packet.append(bytes.leftJustified(kWidths[i], ' '));
    }
    return packet;
}

QByteArray proc_CidPacketBuild(const QString& text, const QString& mode) {
    const QString t = QString(text).remove(QLatin1Char(' '));
    const bool number050 = mode == QLatin1String("1");
    CidPacketFields f;
    f.code = QStringLiteral("101");
    if (!t.contains(QLatin1Char(','))) {
        f.flag = QStringLiteral("0000");
        f.result = QStringLiteral("00");
    } else {
        f.flag = QStringLiteral("9999");
        f.result = t.mid(4, 2);
        f.calling = t.mid(6, 14);
    }
    f.extension = t.left(4);
    if (number050) {
        f.extension.clear();
        f.calling = t.left(14);
    } else if (!t.contains(QLatin1Char(','))) {
        f.calling.clear();
    }
    return cidPacketBytes(f);
}

CidPacketFields proc_CidPacketParse(const QByteArray& packet) {
    CidPacketFields f;
    int at = 0;
    const auto cols = columns(f);
    for (size_t i = 0; i < cols.size(); ++i) {
        *cols[i] = cp949::decode(packet.mid(at, kWidths[i])).trimmed();
        at += kWidths[i];
    }
    g_CidPacketFields = f;
    return f;
}

namespace {

// The codes either side sends: registration, its replies, a ring, a duplicate extension.
bool knownCodeStart(QByteArrayView code) {
    for (const char* known : {"101", "106", "117", "999"})
        if (QByteArrayView(known).startsWith(code))
            return true;
    return false;
}

// As much of the field as has come: no text after its padding begins, digits only in a number.
// A packet start found a few bytes early or late puts one field's padding and the next
// field's digits into one column, which this refuses.
bool fieldPlausible(QByteArrayView field, FieldKind kind) {
    bool padding = false;
    for (const char c : field) {
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (kind == FieldKind::Free)
            continue;
        const bool digit = c >= '0' && c <= '9';
        if (kind == FieldKind::Digits && !digit)
            return false;
        if (c == ' ') {
            padding = true;
            continue;
        }
        // A telephone number may come grouped with "-".
        if (padding || (kind == FieldKind::Number && !digit && c != '-'))
            return false;
    }
    return true;
}

} // namespace

bool cidPacketStartPlausible(QByteArrayView bytes) {
    const qsizetype n = qMin<qsizetype>(bytes.size(), kCidPacketSize);
    if (!knownCodeStart(bytes.first(qMin<qsizetype>(n, kWidths[0]))))
        return false;
    qsizetype at = 0;
    for (size_t i = 0; i < kWidths.size() && at < n; ++i) {
        if (!fieldPlausible(bytes.sliced(at, qMin<qsizetype>(kWidths[i], n - at)), kKinds[i]))
            return false;
        at += kWidths[i];
    }
    return true;
}

QList<QByteArray> CidPacketStream::feed(const QByteArray& bytes) {
    QList<QByteArray> packets;
    const QByteArray data = std::exchange(pending_, QByteArray()) + bytes;
    const QByteArrayView all(data);
    qsizetype at = 0;
    while (at < all.size()) {
        const QByteArrayView rest = all.sliced(at);
        if (rest.front() == '\r' || rest.front() == '\n') {
            ++at;   // a line end between packets
            continue;
        }
        if (!cidPacketStartPlausible(rest)) {
            ++at;
            ++dropped_;
            continue;
        }
        if (rest.size() < kCidPacketSize) {
            pending_ = rest.toByteArray();
            break;
        }
        packets.append(rest.first(kCidPacketSize).toByteArray());
        at += kCidPacketSize;
        droppedRuns_ += std::exchange(dropped_, 0);
    }
    return packets;
}
