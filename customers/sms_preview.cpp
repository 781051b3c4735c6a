/*
 * Turns a recipient list into the rows to send, keeping each branch's message count and cost in
 * step. buildPreview tests each recipient for sender, mobile number, refusal and repetition in
 * that order, then fills in the message tags, splits the text and appends one row per part. The
 * branch counts are expected to start with one message per recipient, as branchRowsOf sums them
 * from the sender list, and are corrected during the run. chargeBranches comes last because it
 * works from the corrected counts.
 */
#include "customers/sms_preview.h"

#include "core/text/codepage.h"

#include <QSet>

namespace sms {

namespace {

const QString kNameTag = QStringLiteral("<$고객명$>");
const QString kBranchTag = QStringLiteral("<$지사명$>");
const QString kNumberTag = QStringLiteral("<$대표번호$>");
constexpr int kFirstPartBytes = 78;

QString withoutDashes(QString text) {
    return text.remove(QLatin1Char('-'));
}

// Gives a pointer into the list itself, so callers can change the row in place; it must not be
// kept across an append. Null when the code is absent.
BranchRow* branchOf(QList<BranchRow>& branches, const QString& code) {
    for (BranchRow& row : branches)
        if (row.code == code)
            return &row;
    return nullptr;
}

// A negative step counts up. A code without a branch row is passed over.
void countDown(QList<BranchRow>& branches, const QString& code, int by = 1) {
    if (BranchRow* row = branchOf(branches, code))
        row->count -= by;
}

QString branchName(QList<BranchRow>& branches, const QString& code) {
    const BranchRow* row = branchOf(branches, code);
    return row && !row->name.isEmpty() ? row->name : QStringLiteral("대리업체");
}

// The tags are replaced one after the other, and line breaks shrink from two characters to one.
// This happens before splitMessage, so the byte limit applies to the filled-in text with its short
// breaks.
QString composed(QString message, const Recipient& recipient, const QString& branch) {
    message.replace(kNameTag, recipient.customerName.isEmpty() ? QStringLiteral("고객") : recipient.customerName);
    message.replace(kBranchTag, branch);
    message.replace(kNumberTag, recipient.representative);
    return message.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
}

} // namespace

QList<BranchRow> branchRowsOf(const QList<SenderCount>& senders, const QStringList& branchCodes,
                              const QStringList& branchNames) {
    QList<BranchRow> rows;
    for (const SenderCount& sender : senders) {
        if (BranchRow* row = branchOf(rows, sender.branchCode)) {
            row->count += sender.count;
            continue;
        }
        BranchRow row;
        row.code = sender.branchCode;
        row.count = sender.count;
        const qsizetype at = branchCodes.indexOf(sender.branchCode);
        // value() gives an empty name when the name list is shorter than the code list.
        row.name = at >= 0 ? branchNames.value(at) : QString();
        rows.append(row);
    }
    return rows;
}

int countOf(const QList<BranchRow>& branches) {
    int count = 0;
    for (const BranchRow& row : branches)
        count += row.count;
    return count;
}

bool hasPreviewSender(const Recipient& recipient) {
    bool ok = false;
    // Six digits fit an int, while a whole number such as 07012345678 would overflow it and fail.
    // An empty number fails too.
    withoutDashes(recipient.representative).left(6).toInt(&ok);
    return ok;
}

bool isPreviewMobile(const QString& number) {
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    // The number is parsed as it stands, so one written with dashes is rejected here.
    if (!ok || value == 0 || number.size() >= 12)
        return false;
    int prefix = number.left(4).toInt(&ok);
    // 200 lies outside both accepted ranges, so an unreadable prefix is rejected below.
    if (!ok)
        prefix = 200;
    // 01012345678 has the prefix 0101, read as 101, and passes; 0212345678 gives 212 and does not.
    return (prefix >= 100 && prefix <= 119) || (prefix >= 160 && prefix <= 199);
}

QStringList splitMessage(const QString& message) {
    if (cp949::byteCount(message) <= kMessageBytes)
        return {message};
    // The shortest run reaching 78 bytes: the longest within 77 plus one more character.
    QString first = cp949::cutToBytes(message, kFirstPartBytes - 1);
    // With 100 one-byte characters the cut gives 77 and one more makes 78, leaving 22. With
    // two-byte characters the cut stops at 38 (76 bytes) and the 39th reaches 78.
    int end = int(first.size());
    if (end < message.size())
        end += message.at(end).isHighSurrogate() && end + 1 < message.size() ? 2 : 1;
    return {message.left(end), message.mid(end).trimmed()};
}

PreviewResult buildPreview(const PreviewInput& input, QList<BranchRow> branches) {
    PreviewResult result;
    QSet<QString> keys;
    // The member pointer selects which cause to raise, so a drop and its branch correction cannot
    // get separated. As each test continues after dropping, a recipient counts under the first
    // cause that applies.
    const auto drop = [&](int PreviewDrops::*cause, const Recipient& recipient) {
        ++(result.dropped.*cause);
        countDown(branches, recipient.branchCode);
    };
    for (const Recipient& recipient : input.recipients) {
        if (!hasPreviewSender(recipient)) {
            drop(&PreviewDrops::noSender, recipient);
            continue;
        }
        if (!isPreviewMobile(recipient.customerNumber)) {
            drop(&PreviewDrops::notMobile, recipient);
            continue;
        }
        if (input.refusals.refuses(recipient.customerNumber)) {
            drop(&PreviewDrops::refused, recipient);
            continue;
        }
        SendRow row;
        row.branchCode = recipient.branchCode;
        row.representative = recipient.representative;
        row.sender = withoutDashes(input.directSender ? input.senderBox : recipient.representative);
        row.customerNumber = recipient.customerNumber;
        row.customerName = recipient.customerName;
        // With one typed sender the customer number alone marks a repeat. Otherwise the same
        // customer may receive one message from each representative number.
        row.key = input.directSender ? recipient.customerNumber
                                     : recipient.customerNumber + QLatin1Char('-') + recipient.representative;
        if (keys.contains(row.key)) {
            drop(&PreviewDrops::repeated, recipient);
            continue;
        }
        keys.insert(row.key);
        const QStringList parts =
            splitMessage(composed(input.message, recipient, branchName(branches, recipient.branchCode)));
        for (const QString& part : parts) {
            row.message = part;
            result.rows.append(row);
        }
        // The recipient was already counted once; the second part is one more message to pay for.
        if (parts.size() > 1)
            countDown(branches, recipient.branchCode, -1);
    }
    chargeBranches(branches);
    result.branches = branches;
    return result;
}

void chargeBranches(QList<BranchRow>& branches) {
    for (BranchRow& row : branches) {
        // Text that is empty or no number counts as 0. For example, "1,000" with a count of 10
        // leaves 1000 - 160 = 840, and a remainder of exactly 0 is already "불가".
        const qint64 cash = QString(row.cash).remove(QLatin1Char(',')).trimmed().toLongLong();
        row.cashAfter = cash - qint64(row.count) * kAdvertisingPrice;
        row.note = row.cashAfter > 0 ? QStringLiteral("가능") : QStringLiteral("불가");
    }
}

QString droppedRecipientsText(const PreviewDrops& dropped) {
    return QStringLiteral("발신번호 없음 %1 건 제외, 휴대전화번호 아님 %2 건 제외, 수신거부 %3 건 제외, 중복 %4 건 제외")
        .arg(dropped.noSender)
        .arg(dropped.notMobile)
        .arg(dropped.refused)
        .arg(dropped.repeated);
}

QString shownMessage(const QString& message) {
    QString shown = message;
    // The pair goes first; otherwise one CR LF break would show as two marks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("¿"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("¿")).replace(QLatin1Char('\n'), QStringLiteral("¿"));
    return shown;
}

} // namespace sms
