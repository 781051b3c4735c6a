#pragma once
// The SMS composer's preview: one composed message expanded for every recipient of a bulk
// list, with the numbers that are not mobile numbers or that stand in the refusal lists
// dropped, messages over 80 bytes cut in two, and a per-branch count and cost.
#include "customers/sms_refusal_list.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sms {

// Prices per message in won, VAT included; the preview charges the advertising price.
constexpr int kOrdinaryPrice = 15;
constexpr int kAdvertisingPrice = 16;
constexpr int kMessageBytes = 80;
// The unit the branch list and the result grids show after their amounts; counts go without.
inline const QString kWonUnit = QStringLiteral("원");

struct Recipient {
    QString branchCode;
    QString representative; // the sender's (representative) number
    QString customerNumber;
    QString customerName;
};

struct SenderCount {
    QString branchCode;
    QString representative;
    int count = 0;
};

struct BranchRow {
    QString name;   // "지사"
    int count = 0;  // "지사별전송건수"
    QString cash;   // "SMS캐쉬" as shown
    qint64 cashAfter = 0;
    QString note;   // "가능" or "불가"
    QString code;
};

struct SendRow {
    QString branchCode;
    QString representative;
    QString sender;
    QString customerNumber;
    QString message;
    QString customerName;
    QString key;
};

// One row per branch code of the sender list, its counts summed; the name from the parallel
// branch lists, empty when the code is not there.
QList<BranchRow> branchRowsOf(const QList<SenderCount>& senders, const QStringList& branchCodes,
                              const QStringList& branchNames);
int countOf(const QList<BranchRow>& branches);

// A recipient as the preview takes it: the representative number's first six characters
// (without "-") read as an integer (hasPreviewSender); the customer number a number other than
// 0, shorter than 12 characters, whose first four digits fall in 0100-0119 or 0160-0199
// (isPreviewMobile).
bool hasPreviewSender(const Recipient& recipient);
bool isPreviewMobile(const QString& customerNumber);

// The message split at 80 bytes: a longer one gives the shortest run of whole characters that
// reaches 78 bytes, then the rest trimmed.
QStringList splitMessage(const QString& message);

struct PreviewInput {
    QString message;        // as composed, line breaks as CR LF
    QList<Recipient> recipients;
    bool directSender = false; // "직접입력": one typed sender for every message
    QString senderBox;
    RefusalLists refusals;
};

// The recipients the preview left out, by cause.
struct PreviewDrops {
    int noSender = 0;   // the representative number does not read as a number
    int notMobile = 0;  // the customer number is no mobile number
    int refused = 0;    // the customer number stands in a refusal list
    int repeated = 0;   // a message with the same key is already in the send list
};

struct PreviewResult {
    QList<BranchRow> branches; // with the counts after the drops and splits, and the cash after
    QList<SendRow> rows;
    PreviewDrops dropped;
};

// Runs over the recipients in order; the branch rows come from branchRowsOf and are changed in
// place: down by one for a dropped recipient (a repeated one too, so that a branch counts what
// is sent), up by one for a second part.
PreviewResult buildPreview(const PreviewInput& input, QList<BranchRow> branches);

// The status line after the preview: every cause with its count ("발신번호 없음 1 건 제외, ...").
QString droppedRecipientsText(const PreviewDrops& dropped);

// "전송후캐쉬" and "비고" of every branch: the cash ("," removed, 0 when empty) less the count
// times the advertising price, "가능" when above 0.
void chargeBranches(QList<BranchRow>& branches);

// A message as the list shows it: every line break as "¿".
QString shownMessage(const QString& message);

} // namespace sms
