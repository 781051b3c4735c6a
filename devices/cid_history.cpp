/*
 * Keeps caller-ID calls as UU-encoded lines in a shared list and turns them back into sorted table
 * rows. recordCidCall joins four fields with slashes and appends the encoded line; cidHistoryRows
 * decodes, splits and formats the entries. Encoder and decoder must agree on the alphabet, the
 * fill character and the length character.
 */
#include "devices/cid_history.h"

#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "core/text/phone_text.h"

#include <algorithm>

QStringList g_CidCallLogList;

namespace {

constexpr char kFill = '~';
constexpr int kFields = 4;
constexpr int kMaxLineBytes = 63;

// "`" (or the older blank) is 0, "!" 1 ... "_" 63; the fill character counts as 0.
int sixBits(QChar c) {
    // The fill character lies above "_", so it must be matched before the range test; "A" (65)
    // gives 33.
    const char16_t u = c.unicode();
    if (u == u'`' || u == u' ' || u == char16_t(kFill))
        return 0;
    if (u > u' ' && u <= u'_')
        return u - u' ';
    throw CidDecodeError();
}

// Regroups the bare digits, so 20240501093000 and 2024-05-01 09:30:00 give the same text, which
// then sorts by time.
QString timeText(const QString& field) {
    QString t = field;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    return t.mid(0, 4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2) + QLatin1Char(' ') +
           t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2) + QLatin1Char(':') + t.mid(12, 2);
}

} // namespace

QString CID_Decode(const QString& line) {
    if (line.isEmpty())
        throw CidDecodeError();
    const int length = sixBits(line.at(0));
    const QString body = line.mid(1);
    // A length of 4 needs two groups, 8 characters; anything beyond them is ignored.
    if (body.size() < (length + 2) / 3 * 4)
        throw CidDecodeError();
    QByteArray bytes;
    for (qsizetype i = 0; i + 4 <= body.size() && bytes.size() < length; i += 4) {
        const int group = sixBits(body.at(i)) << 18 | sixBits(body.at(i + 1)) << 12 | sixBits(body.at(i + 2)) << 6 |
                          sixBits(body.at(i + 3));
        bytes.append(char(group >> 16)).append(char(group >> 8)).append(char(group));
    }
    // Cuts off the padding bytes of the last group.
    return cp949::decode(bytes.left(length));
}

QString CID_Encode(const QString& text) {
    const QByteArray bytes = cp949::encode(text);
    if (bytes.size() > kMaxLineBytes)
        return QString();
    const auto sixBitChar = [](int v) { return v == 0 ? QLatin1Char('`') : QLatin1Char(char(v + ' ')); };
    QString line(sixBitChar(int(bytes.size())));
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype have = std::min<qsizetype>(3, bytes.size() - i);
        int group = 0;
        for (qsizetype k = 0; k < 3; ++k)
            group = group << 8 | (k < have ? quint8(bytes.at(i + k)) : 0);
        // n bytes fill n + 1 characters and the rest is fill: "A" becomes "!00~~", "Cat" becomes
        // "#0V%T".
        for (qsizetype k = 0; k < 4; ++k)
            line += k <= have ? sixBitChar(group >> (18 - 6 * k) & 0x3F) : QLatin1Char(kFill);
    }
    return line;
}

void recordCidCall(const QString& dialled, const QString& calling) {
    const QString entry = CID_Encode(QStringList{dialled.trimmed(), calling.trimmed(),
                                                 Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                 g_UserInfo.UserId}
                                         .join(QLatin1Char('/')));
    // An entry over 63 bytes encodes to "" and is not logged; the time and the slashes take 22,
    // leaving 41 for the numbers and the user.
    if (!entry.isEmpty())
        g_CidCallLogList.append(entry);
}

QList<QStringList> cidHistoryRows(const QStringList& entries) {
    QList<QStringList> rows;
    for (const QString& entry : entries) {
        QStringList fields;
        try {
            fields = CID_Decode(entry).split(QLatin1Char('/'));
        } catch (const CidDecodeError&) {
            continue;
        }
        if (fields.size() < kFields)
            continue;
        rows.append({FormatPhoneNumber(fields.at(0)), FormatPhoneNumber(fields.at(1)), timeText(fields.at(2)),
                     fields.at(3)});
    }
    // Calls of the same second keep their list order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a.at(2) > b.at(2); });
    return rows;
}
